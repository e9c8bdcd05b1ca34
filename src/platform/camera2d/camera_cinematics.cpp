/*
 * Runs a scripted camera move as a small state machine: travel to a point, hold there, repeat,
 * then ease back to the follow shot. Play only arms it; the rig then calls Advance each frame with
 * where the camera is and where following would put it, and takes the returned shot. Points
 * reached and a natural end are queued during Advance and told by TellWhatHappened, which has to
 * come after the camera is placed.
 */
#include "platform/camera2d/camera_cinematics.h"

#include <algorithm>

#include "platform/engine/transform.h"

namespace orvo::camera2d {

namespace {

CameraCinematics::Shot Lerp(CameraCinematics::Shot a, CameraCinematics::Shot b, float t) {
  return {a.position + (b.position - a.position) * t, a.zoom + (b.zoom - a.zoom) * t};
}

}  // namespace

CameraCinematics::CameraCinematics(engine::GameObject& owner) : Component(owner) {}

void CameraCinematics::Awake() {
  if (!targetsSource_) return;
  for (CinematicTarget& t : targetsSource_()) targets.push_back(std::move(t));
  targetsSource_ = nullptr;
}

void CameraCinematics::AddTarget(engine::Transform& target, float easeInDuration, EaseType ease, float holdDuration,
                                 float zoom) {
  targets.push_back({engine::Handle<engine::Transform>(&target), easeInDuration, ease, holdDuration, zoom});
}

void CameraCinematics::Play() {
  if (isPlaying() || targets.empty()) return;
  phase_ = Phase::Travel;
  index_ = 0;
  elapsed_ = 0;
  // Where the camera starts is known only when the rig next calls Advance, so the start shot is
  // filled in there.
  fromPending_ = true;
  onStarted();
}

void CameraCinematics::Stop() {
  if (!isPlaying()) return;
  phase_ = Phase::Idle;
  letterbox_ = 0;
  onFinished();
}

void CameraCinematics::GoToNextTarget() {
  if (phase_ != Phase::Travel && phase_ != Phase::Hold) return;
  NextLeg();
}

void CameraCinematics::NextLeg() {
  // Skipped before the first Advance, when last_ does not yet hold this run's camera position.
  if (!fromPending_) from_ = last_;
  elapsed_ = 0;
  if (index_ + 1 < static_cast<int>(targets.size())) {
    ++index_;
    phase_ = Phase::Travel;
  } else {
    phase_ = Phase::End;
  }
}

CameraCinematics::Shot CameraCinematics::TargetShot(Shot fallback) const {
  const CinematicTarget& target = targets[static_cast<std::size_t>(index_)];
  const engine::Transform* t = target.transform.Get();
  return {t ? t->position().xy() : fallback.position, target.zoom};
}

void CameraCinematics::TellWhatHappened() {
  // Both are taken out before the calls, so a handler that starts or stops the cinematic cannot
  // disturb the list being walked.
  const std::vector<int> reached = std::move(reached_);
  reached_.clear();
  const bool finished = finished_;
  finished_ = false;
  for (const int index : reached) onTargetReached(index);
  if (finished) onFinished();
}

CameraCinematics::Shot CameraCinematics::Advance(float dt, Shot current, Shot follow) {
  if (!isPlaying()) return current;
  if (fromPending_) {
    from_ = current;
    last_ = current;
    fromPending_ = false;
  }
  elapsed_ += dt;
  // A frame may finish several short steps.
  for (int guard = 0; guard < 64 && isPlaying(); ++guard) {
    if ((phase_ == Phase::Travel || phase_ == Phase::Hold) && index_ >= static_cast<int>(targets.size())) {
      // The points were cleared under it: head back.
      phase_ = Phase::End;
      from_ = last_;
      elapsed_ = 0;
    }
    if (phase_ == Phase::Travel) {
      const CinematicTarget& target = targets[static_cast<std::size_t>(index_)];
      const float d = target.easeInDuration;
      const float t = d <= 0 ? 1 : std::min(1.0f, elapsed_ / d);
      last_ = Lerp(from_, TargetShot(last_), Evaluate(target.ease, t));
      if (index_ == 0) letterbox_ = useLetterbox ? letterboxAmount * t : 0;
      if (t < 1) break;
      last_ = TargetShot(last_);
      // Time left over goes to the hold: 1.2 s spent on a 1 s move leaves 0.2 s. A move of no
      // length used none, so all of it stays.
      elapsed_ = d <= 0 ? elapsed_ : elapsed_ - d;
      phase_ = Phase::Hold;
      reached_.push_back(index_);
      continue;
    }
    if (phase_ == Phase::Hold) {
      // Read again each frame, so the camera stays on a point that moves.
      last_ = TargetShot(last_);
      const float hold = targets[static_cast<std::size_t>(index_)].holdDuration;
      if (hold < 0 || elapsed_ < hold) break;
      // Kept aside because NextLeg sets elapsed_ to 0.
      const float over = elapsed_ - hold;
      NextLeg();
      elapsed_ = over;
      continue;
    }
    if (phase_ == Phase::End) {
      const float t = endDuration <= 0 ? 1 : std::min(1.0f, elapsed_ / endDuration);
      last_ = Lerp(from_, follow, Evaluate(endEase, t));
      letterbox_ = useLetterbox ? letterboxAmount * (1 - t) : 0;
      if (t < 1) break;
      last_ = follow;
      phase_ = Phase::Idle;
      letterbox_ = 0;
      finished_ = true;
    }
  }
  return last_;
}

}  // namespace orvo::camera2d
