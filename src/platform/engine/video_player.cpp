/*
 * Keeps the playback position of a clip as a time in seconds plus a small state machine. Play,
 * Pause and Stop switch the state, while Update carries the time forward and raises finished at
 * the clip's end. The frame number is worked out from the time on demand, so there is no second
 * position to keep in step.
 */
#include "platform/engine/video_player.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace orvo::engine {

std::int64_t VideoClip::frameCount() const {
  // Rounds to the nearest whole frame: 1.21 seconds at 30 frames a second is 36.3, which counts as
  // 36.
  return std::max<std::int64_t>(0, std::llround(length * static_cast<double>(frameRate)));
}

void VideoPlayer::SetClip(const VideoClip* clip) {
  Stop();
  clip_ = clip;
}

void VideoPlayer::Play() {
  if (!clip_) {
    if (!warnedNoClip_) log::Warning("`" + gameObject().Path() + "` (VideoPlayer) has no clip to play.");
    warnedNoClip_ = true;
    return;
  }
  if (state_ == State::Playing) return;
  if (state_ == State::Ended) time_ = 0;
  state_ = State::Playing;
  startFrame_ = engine().time().frameCount;
  started(*this);
}

void VideoPlayer::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void VideoPlayer::Stop() {
  state_ = State::Stopped;
  time_ = 0;
}

void VideoPlayer::SetTime(double seconds) { time_ = std::clamp(seconds, 0.0, length()); }

std::int64_t VideoPlayer::frame() const {
  if (!clip_) return -1;
  const std::int64_t last = std::max<std::int64_t>(0, frameCount() - 1);
  // A hair over the exact product, so that a time landing on a frame's start shows that frame.
  const auto shown = static_cast<std::int64_t>(std::floor(time_ * clip_->frameRate + 1e-6));
  // At the very end of a 10-second clip at 30 frames a second the product is 300, but the last
  // frame is 299.
  return std::clamp<std::int64_t>(shown, 0, last);
}

float VideoPlayer::GetDirectAudioVolume(int track) const {
  if (track < 0 || track >= static_cast<int>(trackVolumes_.size())) return 1;
  return trackVolumes_[static_cast<std::size_t>(track)];
}

void VideoPlayer::SetDirectAudioVolume(int track, float volume) {
  if (track < 0) return;
  const auto index = static_cast<std::size_t>(track);
  // Lower tracks not set yet are filled in at 1, their default: setting track 2 first stores 1, 1
  // and the new volume.
  if (index >= trackVolumes_.size()) trackVolumes_.resize(index + 1, 1.0f);
  trackVolumes_[index] = std::clamp(volume, 0.0f, 1.0f);
}

void VideoPlayer::Awake() {
  if (source_) clip_ = source_();
}

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Update() {
  const Time& clock = engine().time();
  if (state_ != State::Playing || clock.frameCount == startFrame_) return;
  const float step = timeUpdateMode == VideoTimeUpdateMode::GameTime ? clock.deltaTime : clock.unscaledDeltaTime;
  time_ += static_cast<double>(step) * std::max(0.0f, playbackSpeed);
  const double end = length();
  if (end <= 0) {
    // Nothing to show: a clip of no length ends as soon as it moves.
    time_ = 0;
    if (!isLooping) state_ = State::Ended;
    finished(*this);
    return;
  }
  // One long step can pass the end several times: with a looping 2-second clip a time of 4.2
  // becomes 2.2, then 0.2, raising finished twice. The state is tested each round because a
  // listener may pause or stop the player.
  while (time_ >= end && state_ == State::Playing) {
    if (isLooping) {
      time_ -= end;
    } else {
      time_ = end;
      state_ = State::Ended;
    }
    finished(*this);
  }
}

}  // namespace orvo::engine
