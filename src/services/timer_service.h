#pragma once
// One-shot callbacks after a delay on the game clock, each tied to the kind of scene that
// scheduled it so that callbacks of a scene that has gone never run.
//
// Due times that agree to the hundredth of a second share one list. The table keeps its due times
// in the order they were first added, and a pass runs the due ones in that order, not in time
// order. Beside the table a min-heap of the due times tells in one look whether anything is due,
// so a frame with nothing due costs the same with ten thousand pending callbacks as with ten.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <queue>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/event_types.h"
#include "services/timer_action.h"

namespace orvo {

// Whether a callback dies with the scene that scheduled it. Declared outside the service so the
// interface can name it; TimerService::Context is the same type.
enum class TimerContext : std::int32_t {
  // Belongs to the scene of its scene type; dropped once that scene is no longer open.
  CurrentScene = 0,
  // Runs whatever scenes are open.
  Global = 1,
};
std::string TimerContextName(TimerContext context);

class ITimerService {
 public:
  using Context = TimerContext;

  virtual ~ITimerService() = default;
  // Schedules `action` once, `delaySecondsFromNow` (> 0) seconds of game time from now. Throws
  // GameLogicException for a delay that is not greater than zero; nothing is scheduled then.
  virtual void AddOnce(float delaySecondsFromNow, Context context, SceneType sceneType, TimerAction action) = 0;
  // Runs every callback that is due. `openedScenes` are the scene types open now.
  virtual void Update(std::span<const SceneType> openedScenes) = 0;
  // Whether an Update now could run anything, so a caller can leave out asking which scenes are
  // open on the frames when nothing is due. A service that cannot tell answers true.
  virtual bool AnyDue() const { return true; }
  // Cancels every pending entry whose action equals `actionToRemove`.
  virtual void RemoveIfExists(const TimerAction& actionToRemove) = 0;
  // Drops every pending entry whose scene type is not among `openedScenes`, whatever its context.
  // The caller passes what the scene controller has open, as it does to Update.
  virtual void KillAllListenersFromUnloadedScenes(std::span<const SceneType> openedScenes) = 0;
};

// Due times compare equal when, widened to double and rounded to DIGITS decimals with halves
// going to the even neighbour, they give the same value; the hash is that of the rounded value.
struct FloatEqualityComparer {
  static constexpr int DIGITS = 2;
  static double Rounded(float time);
  bool operator()(float a, float b) const { return Rounded(a) == Rounded(b); }
  std::size_t operator()(float time) const;
};

class TimerService final : public ITimerService {
 public:
  using Context = TimerContext;

  struct ActionWithContext {
    TimerAction action;
    Context context = Context::CurrentScene;
    SceneType sceneType = SceneType::Unknown;
    friend bool operator==(const ActionWithContext&, const ActionWithContext&) = default;
  };

  // `getCurrentTime` is the game clock in seconds. The new service becomes Instance().
  explicit TimerService(std::function<float()> getCurrentTime);
  ~TimerService() override;
  TimerService(const TimerService&) = delete;
  TimerService& operator=(const TimerService&) = delete;

  // The most recently constructed service still alive, or null.
  static TimerService* Instance();

  void AddOnce(float delaySecondsFromNow, Context context, SceneType sceneType, TimerAction action) override;
  void Update(std::span<const SceneType> openedScenes) override;
  // One look at the earliest due time.
  bool AnyDue() const override;
  void RemoveIfExists(const TimerAction& actionToRemove) override;
  void KillAllListenersFromUnloadedScenes(std::span<const SceneType> openedScenes) override;

  bool listenersAreBeingInvoked() const { return listenersAreBeingInvoked_; }
  // Due times in the table, emptied lists included.
  std::size_t dueTimeCount() const { return keys_.size(); }
  std::size_t pendingCount() const;

 private:
  struct Slot {
    float dueTime = 0;
    std::vector<ActionWithContext> listeners;
  };
  struct HeapEntry {
    float dueTime;
    std::size_t slot;
    bool operator>(const HeapEntry& other) const { return dueTime > other.dueTime; }
  };

  std::size_t SlotFor(float dueTime);
  void RunDue(std::span<const std::size_t> dueSlots, std::span<const SceneType> openedScenes);
  void Release(std::size_t slot);
  // Frees a slot whose key has already left the key table.
  void FreeSlot(std::size_t slot);

  std::function<float()> getCurrentTime_;
  // The table in its own order: a slot's index is its place; a freed slot is taken again by the
  // next new due time, most recently freed first.
  std::vector<Slot> slots_;
  std::vector<std::size_t> freeSlots_;
  std::unordered_map<float, std::size_t, FloatEqualityComparer, FloatEqualityComparer> keys_;
  // Every due time in the table exactly once: a due time leaves the table only in the pass that
  // pops it.
  std::priority_queue<HeapEntry, std::vector<HeapEntry>, std::greater<>> earliest_;
  bool listenersAreBeingInvoked_ = false;
};

}  // namespace orvo
