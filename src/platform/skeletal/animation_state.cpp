/*
 * Plays queues of animations on numbered tracks. A track's slot owns its current entry, and an
 * entry owns the one queued behind it, so a queue is a chain of `next` pointers. Update takes the
 * tracks in turn through Advance, which steps along that chain while time is left over. Entries
 * leaving a slot go through Finish into `ended_`, which keeps them readable while handlers run, as
 * those may call back into the state.
 */
#include "platform/skeletal/animation_state.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <string>

namespace orvo::skeletal {

namespace {
// Times this close count as one, so that frame times summed in floating point complete an
// animation in the frame an author expects.
constexpr double kEpsilon = 1e-6;

// How many whole durations an entry that started at 0 has played by `t`.
std::int64_t Played(double t, double duration) {
  // Time below 0 counts as no plays. Without the max, an entry of duration 1 moving from -0.5 to
  // 0.2 would go from -1 to 0 and report a completion it never had.
  return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(t / duration + kEpsilon)));
}
}  // namespace

std::string_view TrackEntry::name() const { return animation ? std::string_view(animation->name) : std::string_view(); }

double TrackEntry::AnimationTime() const {
  const double t = std::max(0.0, trackTime);
  const double d = duration();
  if (d <= 0) return 0;
  return loop ? std::fmod(t, d) : std::min(t, d);
}

bool TrackEntry::IsComplete() const {
  const double d = duration();
  return d <= 0 ? trackTime > 0 : trackTime + kEpsilon >= d;
}

AnimationState::AnimationState(const SkeletonData& data, std::function<std::int64_t()> frameClock)
    : data_(&data), frameClock_(std::move(frameClock)) {}

AnimationState::~AnimationState() = default;

const SkeletonAnimationData& AnimationState::Find(std::string_view animation) const {
  const SkeletonAnimationData* found = data_->FindAnimation(animation);
  if (!found)
    throw std::invalid_argument("Animation not found: `" + std::string(animation) + "` (the skeleton `" + data_->name +
                                "` has " + data_->AnimationNames() + ")");
  return *found;
}

std::unique_ptr<TrackEntry> AnimationState::Make(int track, std::string_view animation, bool loop) const {
  if (track < 0) throw std::invalid_argument("A track is numbered from 0, got " + std::to_string(track));
  auto entry = std::make_unique<TrackEntry>();
  entry->track = track;
  entry->animation = &Find(animation);
  entry->loop = loop;
  entry->setInFrame = frameClock_ ? frameClock_() : -1;
  return entry;
}

// Grows the list on demand, leaving skipped tracks empty. Growth moves the pointers but not the
// entries, so a TrackEntry reference survives it and a reference to a slot does not.
std::unique_ptr<TrackEntry>& AnimationState::Slot(int track) {
  const auto index = static_cast<std::size_t>(track);
  if (index >= tracks_.size()) tracks_.resize(index + 1);
  return tracks_[index];
}

TrackEntry* AnimationState::GetCurrent(int track) {
  return track >= 0 && track < trackCount() ? tracks_[static_cast<std::size_t>(track)].get() : nullptr;
}

const TrackEntry* AnimationState::GetCurrent(int track) const {
  return track >= 0 && track < trackCount() ? tracks_[static_cast<std::size_t>(track)].get() : nullptr;
}

void AnimationState::Finish(std::unique_ptr<TrackEntry> entry) {
  // What was queued behind it never started, so it goes without a word.
  entry->next.reset();
  const TrackEntry& ended = *entry;
  ended_.push_back(std::move(entry));
  end(ended);
}

TrackEntry& AnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
  std::unique_ptr<TrackEntry> entry = Make(track, animation, loop);
  TrackEntry& made = *entry;
  // The new entry is in its slot before `end` is sent, so a handler sees it as current. That
  // handler may replace it, hence the check before `start`.
  std::unique_ptr<TrackEntry> old = std::exchange(Slot(track), std::move(entry));
  if (old) Finish(std::move(old));
  if (GetCurrent(track) == &made) start(made);
  return made;
}

TrackEntry& AnimationState::AddAnimation(int track, std::string_view animation, bool loop, float delay) {
  std::unique_ptr<TrackEntry> entry = Make(track, animation, loop);
  TrackEntry& made = *entry;
  TrackEntry* last = GetCurrent(track);
  if (!last) {
    // A delay of 2 sets the clock to -2, and AnimationTime stays 0 until it passes 0. `start` is
    // still sent at once.
    entry->trackTime = delay > 0 ? -static_cast<double>(delay) : 0;
    Slot(track) = std::move(entry);
    start(made);
    return made;
  }
  while (last->next) last = last->next.get();
  double startAt = delay;
  if (delay <= 0) {
    const double d = last->duration();
    double endAt = d;
    // For a looping entry of duration 2 at time 5 this gives (2 + 1) * 2 = 6; a delay of -0.5 then
    // makes the start 5.5.
    if (last->loop && d > 0) endAt = (std::floor(std::max(0.0, last->trackTime) / d + kEpsilon) + 1) * d;
    startAt = endAt + delay;
  }
  // Never in the past of the entry it follows.
  entry->delay = static_cast<float>(std::max({0.0, startAt, last->trackTime}));
  last->next = std::move(entry);
  return made;
}

void AnimationState::ClearTrack(int track) {
  if (!GetCurrent(track)) return;
  // The parameter takes the pointer over, so the slot is already empty when `end` handlers run.
  Finish(std::move(Slot(track)));
}

void AnimationState::ClearTracks() {
  for (int track = 0; track < trackCount(); ++track) ClearTrack(track);
}

void AnimationState::Update(float deltaTime) {
  ended_.clear();
  const double seconds = static_cast<double>(deltaTime) * timeScale;
  for (int track = 0; track < trackCount(); ++track) Advance(track, seconds);
}

void AnimationState::Advance(int track, double seconds) {
  TrackEntry* entry = GetCurrent(track);
  // Without a clock this is -2 while Make stamps -1; the two never match, so such entries move on
  // the first Update.
  const std::int64_t now = frameClock_ ? frameClock_() : -2;
  if (!entry || entry->setInFrame == now) return;
  double left = seconds * entry->timeScale;
  while (entry) {
    const double before = entry->trackTime;
    TrackEntry* next = entry->next.get();
    const bool handOver = next && before + left >= next->delay;
    const double after = handOver ? static_cast<double>(next->delay) : before + left;
    entry->trackTime = after;
    const double d = entry->duration();
    std::int64_t completions = 0;
    if (d > 0 && entry->loop) {
      // Every loop passed in one step counts: with duration 0.5, going from 0.4 to 1.6 gives 3 - 0
      // = 3.
      completions = Played(after, d) - Played(before, d);
    } else if (d > 0) {
      completions = Played(before, d) < 1 && Played(after, d) >= 1 ? 1 : 0;
    } else if (after >= 0 && after > before && (entry->loop || before <= 0)) {
      completions = 1;
    }
    for (std::int64_t i = 0; i < completions; ++i) {
      complete(*entry);
      if (GetCurrent(track) != entry) return;  // a handler changed the track
    }
    if (!handOver || entry->next.get() != next) return;
    // The time played past the hand-over point carries into the next entry, in its own time.
    const double past = before + left - next->delay;
    // Divides out this entry's scale, then applies the next one's: 0.3 past at scales 1.5 and 0.5
    // carries 0.3 / 1.5 * 0.5 = 0.1. At a scale of 0 nothing carries, which also avoids the
    // division.
    const double carried = entry->timeScale > 0 ? past / entry->timeScale * next->timeScale : 0;
    std::unique_ptr<TrackEntry> old = std::exchange(Slot(track), std::move(entry->next));
    entry = GetCurrent(track);
    entry->setInFrame = -1;
    Finish(std::move(old));
    if (GetCurrent(track) != entry) return;
    start(*entry);
    if (GetCurrent(track) != entry) return;
    left = carried;
  }
}

}  // namespace orvo::skeletal
