#pragma once
// Which animations of skeleton data play, one per track, and what plays after them. Each track
// has a current entry and a queue; time moves by Update's scaled seconds × the state's and the
// entry's time scale.
//
// Notifications, all on the state: `start` when an entry becomes current, `complete` each time it
// plays through its duration (every loop of a looping entry; once for any other, which then holds
// its last pose), `end` when it stops being current (replaced, cleared or followed by the next in
// its queue). Handlers may set, add and clear animations.
//
// A queued entry starts once the entry before it has played `delay` seconds of its own time,
// carrying the time played past that point. Queued with a delay of 0 or less it follows the end of
// the entry before it (the next loop's end when that one loops), that much earlier.
//
// When given a frame clock, entries set during a frame first move in the next, so where in the
// frame the game sets an animation changes nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/event.h"
#include "platform/skeletal/skeleton_data.h"

namespace orvo::skeletal {

struct TrackEntry {
  int track = 0;
  const SkeletonAnimationData* animation = nullptr;
  bool loop = false;
  float timeScale = 1;
  // For a queued entry: seconds of the previous entry's time after which it starts.
  float delay = 0;
  // Seconds played; below 0 while a first entry waits out its delay.
  double trackTime = 0;

  std::string_view name() const;
  float duration() const { return animation ? animation->duration : 0; }
  // The time within the animation: wrapped for a looping entry, held at the end for any other.
  double AnimationTime() const;
  // Played through its duration at least once.
  bool IsComplete() const;

 private:
  friend class AnimationState;
  std::int64_t setInFrame = -1;
  std::unique_ptr<TrackEntry> next;
};

class AnimationState {
 public:
  // The data is not owned and must outlive the state.
  explicit AnimationState(const SkeletonData& data, std::function<std::int64_t()> frameClock = {});
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const SkeletonData& data() const { return *data_; }
  float timeScale = 1;

  // The entry stays valid until the Update after its `end` was heard. A name the data lacks throws
  // std::invalid_argument and changes nothing.
  TrackEntry& SetAnimation(int track, std::string_view animation, bool loop);
  // Queues after the last entry of the track; on an empty track it starts after `delay` seconds.
  TrackEntry& AddAnimation(int track, std::string_view animation, bool loop, float delay);
  void ClearTrack(int track);
  void ClearTracks();

  // Null when the track plays nothing.
  TrackEntry* GetCurrent(int track);
  const TrackEntry* GetCurrent(int track) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  void Update(float deltaTime);

  engine::Event<const TrackEntry&> start;
  engine::Event<const TrackEntry&> complete;
  engine::Event<const TrackEntry&> end;

 private:
  const SkeletonAnimationData& Find(std::string_view animation) const;
  std::unique_ptr<TrackEntry> Make(int track, std::string_view animation, bool loop) const;
  std::unique_ptr<TrackEntry>& Slot(int track);
  void Advance(int track, double seconds);
  void Finish(std::unique_ptr<TrackEntry> entry);

  const SkeletonData* data_;
  std::function<std::int64_t()> frameClock_;
  std::vector<std::unique_ptr<TrackEntry>> tracks_;
  // Entries that ended since the last Update, kept so that the handlers and callers given one may
  // still read it.
  std::vector<std::unique_ptr<TrackEntry>> ended_;
};

}  // namespace orvo::skeletal
