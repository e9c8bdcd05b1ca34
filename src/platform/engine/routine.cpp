#include "platform/engine/routine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/component.h"
#include "platform/engine/engine_object.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace orvo::engine {

namespace routine_detail {

// One started routine with everything it waits on.
struct Entry {
  const Time* time = nullptr;
  RoutineId id;
  bool owned = false;
  Handle<Component> owner;
  Routine root;
  std::coroutine_handle<Routine::promise_type> leaf;  // the innermost routine, while it waits
  Wait wait;
  std::int64_t waitFrame = 0;  // the frame in which the wait began
  bool ended = false;          // finished or stopped; the frame goes at the next sweep
};

void Suspend(Entry& entry, std::coroutine_handle<Routine::promise_type> leaf, Wait wait) {
  const Time& time = *entry.time;
  if (wait.clock != Wait::Clock::None) {
    // Rounding slack: see the header.
    const double slack = 1e-6 * std::max(1.0, wait.seconds);
    const double now = wait.clock == Wait::Clock::Scaled ? time.time : time.unscaledTime;
    wait.seconds = now + wait.seconds - slack;
  }
  entry.leaf = leaf;
  entry.waitFrame = time.frameCount;
  entry.wait = std::move(wait);
}

bool Stopped(const Entry& entry) noexcept { return entry.ended; }

namespace {

bool OwnerGone(const Entry& entry) {
  if (!entry.owned) return false;
  const Component* owner = entry.owner.Get();
  return owner == nullptr || !owner->isActiveAndEnabled();
}

// Whether the wait is over; the condition may throw.
bool Due(const Entry& entry) {
  const Time& time = *entry.time;
  if (time.frameCount <= entry.waitFrame) return false;
  switch (entry.wait.clock) {
    case Wait::Clock::Scaled:
      if (time.time < entry.wait.seconds) return false;
      break;
    case Wait::Clock::Unscaled:
      if (time.unscaledTime < entry.wait.seconds) return false;
      break;
    case Wait::Clock::None:
      break;
  }
  return !entry.wait.ready || entry.wait.ready();
}

}  // namespace
}  // namespace routine_detail

using routine_detail::Entry;

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
  closing_ = true;
  for (auto& entry : entries_) entry->ended = true;
  Sweep();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!owner.isActiveAndEnabled()) {
    log::ErrorF("A routine cannot start on `{}` ({}): the component is not active and enabled.",
                owner.gameObject().Path(), owner.TypeName());
    return {};
  }
  return Launch(MakeHandle(owner), std::move(routine));
}

RoutineId RoutineScheduler::Start(Routine routine) { return Launch(nullptr, std::move(routine)); }

RoutineId RoutineScheduler::Launch(Handle<Component> owner, Routine routine) {
  if (!routine) throw std::invalid_argument("An empty routine cannot be started");
  // Frames destroyed while the scheduler itself goes may try to start more; they are refused.
  if (closing_) return {};

  auto entry = std::make_unique<Entry>();
  entry->time = &time_;
  entry->id = RoutineId{++lastId_};
  entry->owned = static_cast<bool>(owner);
  entry->owner = std::move(owner);
  entry->root = std::move(routine);
  const Routine::CoroutineHandle root = entry->root.handle_;
  root.promise().entry = entry.get();
  Entry& ref = *entry;
  entries_.push_back(std::move(entry));

  Run(ref, root);
  const RoutineId id = ref.id;
  if (!busy()) Sweep();
  return id;
}

void RoutineScheduler::Run(Entry& entry, std::coroutine_handle<> coroutine) {
  struct Depth {
    int& running;
    explicit Depth(int& r) : running(r) { ++running; }
    ~Depth() { --running; }
  };
  {
    const Depth depth(running_);
    coroutine.resume();
  }
  const Routine::CoroutineHandle root = entry.root.handle_;
  if (root.done()) {
    entry.ended = true;
    if (const std::exception_ptr error = root.promise().error) log::Exception(error);
  }
}

Entry* RoutineScheduler::Find(RoutineId id) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), id.value,
                                   [](const std::unique_ptr<Entry>& e, std::uint64_t v) { return e->id.value < v; });
  return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

void RoutineScheduler::Stop(RoutineId id) {
  Entry* entry = Find(id);
  if (!entry || entry->ended) return;
  entry->ended = true;
  if (!busy()) Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
  const ObjectId target = owner.id();
  for (auto& entry : entries_)
    if (entry->owned && entry->owner.id() == target) entry->ended = true;
  if (!busy()) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  const Entry* entry = Find(id);
  return entry && !entry->ended;
}

std::size_t RoutineScheduler::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) { return !e->ended; }));
}

void RoutineScheduler::Step() {
  if (stepping_) throw std::logic_error("RoutineScheduler::Step cannot run inside itself");
  stepping_ = true;
  // Routines started during the pass wait for a later frame anyway; the count keeps them out.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.ended || !entry.leaf) continue;
    // Before anything of the routine runs, its condition included: it may use the owner.
    if (routine_detail::OwnerGone(entry)) {
      entry.ended = true;
      continue;
    }
    bool due = false;
    try {
      due = routine_detail::Due(entry);
    } catch (...) {
      entry.leaf.promise().resumeError = std::current_exception();
      due = true;
    }
    // The condition may have stopped the routine.
    if (!due || entry.ended) continue;
    const auto leaf = std::exchange(entry.leaf, {});
    entry.wait = {};
    Run(entry, leaf);
  }
  stepping_ = false;
  Sweep();
}

void RoutineScheduler::Sweep() {
  // Destroying a frame runs the destructors of its locals, which may start or stop routines; the
  // dead are taken out of the list first and the sweep goes on until none are left.
  for (;;) {
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& entry : entries_)
      if (entry->ended) dead.push_back(std::move(entry));
    if (dead.empty()) return;
    std::erase(entries_, nullptr);
    ++running_;
    dead.clear();
    --running_;
  }
}

}  // namespace orvo::engine
