#include "services/timer_service.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "framework/exceptions.h"
#include "platform/log/log.h"

namespace orvo {

namespace {

TimerService* instance = nullptr;

bool IsOpen(std::span<const SceneType> openedScenes, SceneType sceneType) {
  return std::find(openedScenes.begin(), openedScenes.end(), sceneType) != openedScenes.end();
}

}  // namespace

std::string TimerContextName(TimerContext context) {
  switch (context) {
    case TimerContext::CurrentScene:
      return "CurrentScene";
    case TimerContext::Global:
      return "Global";
  }
  return std::to_string(static_cast<std::int32_t>(context));
}

double FloatEqualityComparer::Rounded(float time) {
  constexpr double scale = 100.0;  // 10^DIGITS
  static_assert(DIGITS == 2);
  // rint rounds halves to even in the default rounding mode.
  const double rounded = std::rint(static_cast<double>(time) * scale) / scale;
  return rounded == 0 ? 0.0 : rounded;  // -0 and 0 are one time
}

std::size_t FloatEqualityComparer::operator()(float time) const { return std::hash<double>{}(Rounded(time)); }

TimerService::TimerService(std::function<float()> getCurrentTime) : getCurrentTime_(std::move(getCurrentTime)) {
  instance = this;
}

TimerService::~TimerService() {
  if (instance == this) instance = nullptr;
}

TimerService* TimerService::Instance() { return instance; }

std::size_t TimerService::pendingCount() const {
  std::size_t count = 0;
  for (const Slot& slot : slots_) count += slot.listeners.size();
  return count;
}

void TimerService::AddOnce(float delaySecondsFromNow, Context context, SceneType sceneType, TimerAction action) {
  if (!(delaySecondsFromNow > 0))
    throw GameLogicException("Delay can't be lower than zero. Is: " + fmt::format("{}", delaySecondsFromNow));
  const float due = getCurrentTime_() + delaySecondsFromNow;
  const std::size_t slot = SlotFor(due);
  slots_[slot].listeners.push_back({std::move(action), context, sceneType});
}

std::size_t TimerService::SlotFor(float dueTime) {
  if (const auto found = keys_.find(dueTime); found != keys_.end()) return found->second;
  std::size_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = slots_.size();
    slots_.emplace_back();
  }
  slots_[slot].dueTime = dueTime;
  try {
    keys_.emplace(dueTime, slot);
    earliest_.push({dueTime, slot});
  } catch (...) {
    Release(slot);
    throw;
  }
  return slot;
}

void TimerService::Release(std::size_t slot) {
  keys_.erase(slots_[slot].dueTime);
  FreeSlot(slot);
}

void TimerService::FreeSlot(std::size_t slot) {
  slots_[slot] = Slot{};
  freeSlots_.push_back(slot);
}

bool TimerService::AnyDue() const {
  return !listenersAreBeingInvoked_ && !earliest_.empty() && earliest_.top().dueTime <= getCurrentTime_();
}

void TimerService::Update(std::span<const SceneType> openedScenes) {
  if (listenersAreBeingInvoked_) return;
  listenersAreBeingInvoked_ = true;
  struct ClearFlag {
    bool& flag;
    ~ClearFlag() { flag = false; }
  } clearFlag{listenersAreBeingInvoked_};

  const float now = getCurrentTime_();
  if (earliest_.empty() || earliest_.top().dueTime > now) return;

  // Fixed before the first callback runs; the heap only ever holds times still in the table.
  std::vector<std::size_t> due;
  while (!earliest_.empty() && earliest_.top().dueTime <= now) {
    due.push_back(earliest_.top().slot);
    earliest_.pop();
  }
  std::sort(due.begin(), due.end());

  // The due times leave the key table before any callback runs: a callback that schedules a timer
  // whose due time rounds to one of them gets a time of its own, which runs in a later pass,
  // instead of joining a list that is about to be dropped.
  for (const std::size_t slot : due) keys_.erase(slots_[slot].dueTime);
  try {
    RunDue(due, openedScenes);
  } catch (...) {
    // Only the log or an allocation can fail here; the due times stay in the table, so they stay due.
    for (const std::size_t slot : due) {
      keys_.emplace(slots_[slot].dueTime, slot);
      earliest_.push({slots_[slot].dueTime, slot});
    }
    throw;
  }
  for (const std::size_t slot : due) FreeSlot(slot);
}

void TimerService::RunDue(std::span<const std::size_t> dueSlots, std::span<const SceneType> openedScenes) {
  for (const std::size_t slot : dueSlots) {
    // A copy: callbacks may add or cancel entries of this very time.
    const std::vector<ActionWithContext> listeners = slots_[slot].listeners;
    for (const ActionWithContext& entry : listeners) {
      if (entry.context == Context::CurrentScene && !IsOpen(openedScenes, entry.sceneType)) {
        log::WarningF(
            "Not invoking listener, because it's context was {} and scene `{}` is no longer opened. This is a warning, "
            "because this listener should've been removed when the scene was unloaded.",
            TimerContextName(entry.context), SceneTypeName(entry.sceneType));
        continue;
      }
      if (!entry.action) continue;
      try {
        entry.action();
      } catch (...) {
        log::Exception(std::current_exception());
      }
    }
  }
}

void TimerService::RemoveIfExists(const TimerAction& actionToRemove) {
  for (Slot& slot : slots_)
    std::erase_if(slot.listeners, [&](const ActionWithContext& entry) { return entry.action == actionToRemove; });
}

void TimerService::KillAllListenersFromUnloadedScenes(std::span<const SceneType> openedScenes) {
  std::size_t removed = 0;
  for (Slot& slot : slots_)
    removed += std::erase_if(slot.listeners,
                             [&](const ActionWithContext& entry) { return !IsOpen(openedScenes, entry.sceneType); });
  if (removed > 0) log::WarningF("Removed {} listeners from unloaded scenes.", removed);
}

}  // namespace orvo
