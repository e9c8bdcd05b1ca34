#pragma once
// The handler list of one typed event.
//
// A raise iterates an immutable list, published behind one atomic pointer: it calls the list
// exactly as it was when the raise began (a handler removed meanwhile still runs in that raise,
// one added meanwhile first runs in the next), in the order the handlers were added. Nothing is
// caught: a handler that throws ends the raise and the error reaches the raiser.
//
// What it costs. Adding and removing edit a working list under a lock and only mark the published
// list out of date; the next raise publishes the working list once, however many edits came
// before it. So n subscriptions cost O(n) in all, and a raise on the list's own thread (the one
// that made it: the engine's main thread for the game's hub) costs one atomic load more than a
// plain loop over the handlers, unless it is the first since an edit. Old published lists are
// freed once no raise can still be walking them: raises on the own thread are counted there, and a
// raise on any other thread (which the hub allows, for safety) takes the lock and holds its list
// by a count of its own.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace orvo {

// Names one added handler of one event list; std::function cannot be compared, so removal goes
// by this id. Ids are never reused within a list.
struct HandlerId {
  std::uint64_t value = 0;
  friend bool operator==(HandlerId, HandlerId) = default;
};

namespace event_list_detail {
inline std::atomic<std::uint64_t> nextThreadNumber{1};
inline thread_local std::uint64_t threadNumber = 0;
[[gnu::noinline, gnu::cold]] inline std::uint64_t NewThreadNumber() {
  threadNumber = nextThreadNumber.fetch_add(1, std::memory_order_relaxed);
  return threadNumber;
}
// A number for the calling thread, the same on every call from it and never 0.
[[gnu::always_inline]] inline std::uint64_t ThreadNumber() {
  const std::uint64_t number = threadNumber;
  return number ? number : NewThreadNumber();
}
}  // namespace event_list_detail

template <class... Args>
class EventList {
 public:
  using Handler = std::function<void(Args...)>;

  EventList() : owner_(event_list_detail::ThreadNumber()) {}
  EventList(const EventList&) = delete;
  EventList& operator=(const EventList&) = delete;

  // An empty handler is std::invalid_argument: it could only fail later, inside someone's raise.
  HandlerId Add(Handler handler) {
    if (!handler) throw std::invalid_argument("An event handler must be callable");
    auto entry = std::make_shared<const Entry>(Entry{std::move(handler)});
    std::lock_guard lock(mutex_);
    // Ids grow with every add, so the working list stays sorted by id.
    const HandlerId id{++lastId_};
    working_.push_back({id, std::move(entry)});
    ++live_;
    Edited();
    FreeRetiredIfIdle();
    return id;
  }

  // False when the id is not (or no longer) in the list.
  bool Remove(HandlerId id) {
    std::lock_guard lock(mutex_);
    const auto it = std::lower_bound(working_.begin(), working_.end(), id.value,
                                     [](const Slot& slot, std::uint64_t value) { return slot.id.value < value; });
    if (it == working_.end() || it->id != id || !it->entry) return false;
    it->entry.reset();
    --live_;
    // Holes are closed up once they are as many as the handlers, so removing stays O(1) on average.
    if (working_.size() - live_ > live_) std::erase_if(working_, [](const Slot& slot) { return !slot.entry; });
    Edited();
    FreeRetiredIfIdle();
    return true;
  }

  void Raise(Args... args) const {
    if (event_list_detail::ThreadNumber() != owner_) {
      RaiseFromAnotherThread(args...);
      return;
    }
    const OwnRaise raising(*this);
    std::uintptr_t state = state_.load(std::memory_order_acquire);
    if (state & kOutOfDate) state = Publish(raising.outermost());
    const List* list = Published(state);
    if (!list) return;
    for (const EntryPtr& entry : list->entries) entry->handler(args...);
  }

  bool empty() const { return size() == 0; }
  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return live_;
  }

 private:
  struct Entry {
    Handler handler;
  };
  // Entries are shared between successive lists, so publishing copies pointers, not handlers.
  using EntryPtr = std::shared_ptr<const Entry>;
  struct Slot {
    HandlerId id;
    EntryPtr entry;  // empty once removed
  };
  struct List {
    std::vector<EntryPtr> entries;
    mutable int foreignRaises = 0;  // raises on other threads walking it; guarded by the lock
  };
  // The low bit of the state marks the published list as older than the working list.
  static constexpr std::uintptr_t kOutOfDate = 1;
  static const List* Published(std::uintptr_t state) { return reinterpret_cast<const List*>(state & ~kOutOfDate); }

  // Counts the raises under way on the own thread, the only thread that reads the count.
  class OwnRaise {
   public:
    explicit OwnRaise(const EventList& list) : list_(list) { ++list_.ownRaises_; }
    ~OwnRaise() { --list_.ownRaises_; }
    OwnRaise(const OwnRaise&) = delete;
    OwnRaise& operator=(const OwnRaise&) = delete;
    // No raise of this list further out on the own thread is walking a list.
    bool outermost() const { return list_.ownRaises_ == 1; }

   private:
    const EventList& list_;
  };

  // Under the lock.
  void Edited() { state_.fetch_or(kOutOfDate, std::memory_order_release); }

  std::uintptr_t Publish(bool ownThreadIdle) const {
    std::lock_guard lock(mutex_);
    const std::uintptr_t state = PublishLocked();
    if (ownThreadIdle) FreeRetired();
    return state;
  }

  // Under the lock: makes the working list the published one if it is not, and returns the state.
  std::uintptr_t PublishLocked() const {
    const std::uintptr_t state = state_.load(std::memory_order_acquire);
    if (!(state & kOutOfDate)) return state;  // another raise published it meanwhile
    List* fresh = nullptr;
    if (live_ > 0) {
      fresh = lists_.emplace_back(std::make_unique<List>()).get();
      fresh->entries.reserve(live_);
      for (const Slot& slot : working_)
        if (slot.entry) fresh->entries.push_back(slot.entry);
    }
    // The old one stays among lists_ until FreeRetired finds no raise walking it.
    const auto next = reinterpret_cast<std::uintptr_t>(fresh);
    state_.store(next, std::memory_order_release);
    return next;
  }

  // Under the lock, on the own thread while none of its raises is walking a list.
  void FreeRetired() const {
    const List* current = Published(state_.load(std::memory_order_acquire));
    std::erase_if(lists_, [current](const std::unique_ptr<List>& list) {
      return list.get() != current && list->foreignRaises == 0;
    });
  }
  void FreeRetiredIfIdle() const {
    const bool retired = lists_.size() > (Published(state_.load(std::memory_order_acquire)) ? 1u : 0u);
    // The count of own raises is the own thread's alone to read.
    if (retired && event_list_detail::ThreadNumber() == owner_ && ownRaises_ == 0) FreeRetired();
  }

  void RaiseFromAnotherThread(Args... args) const {
    const List* list = nullptr;
    {
      std::lock_guard lock(mutex_);
      list = Published(PublishLocked());
      if (!list) return;
      ++list->foreignRaises;
    }
    struct Release {
      const EventList& owner;
      const List* list;
      ~Release() {
        std::lock_guard lock(owner.mutex_);
        --list->foreignRaises;
      }
    } release{*this, list};
    for (const EntryPtr& entry : list->entries) entry->handler(args...);
  }

  const std::uint64_t owner_;
  mutable std::atomic<std::uintptr_t> state_{0};
  mutable int ownRaises_ = 0;
  mutable std::mutex mutex_;
  // Guarded by mutex_.
  std::vector<Slot> working_;
  std::size_t live_ = 0;
  std::uint64_t lastId_ = 0;
  // Every list published and not yet freed: the published one and those retired since.
  mutable std::vector<std::unique_ptr<List>> lists_;
};

}  // namespace orvo
