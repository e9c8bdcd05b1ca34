#pragma once
// The handler list of one typed event.
//
// The list is an immutable vector behind an atomic shared pointer. Adding or removing builds a new
// vector and swaps it in with a compare-and-swap, so a raise iterates the list exactly as it was
// when the raise began: a handler removed meanwhile still runs in that raise, one added meanwhile
// first runs in the next. Handlers run in the order they were added. Nothing is caught: a handler
// that throws ends the raise and the error reaches the raiser.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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

template <class... Args>
class EventList {
 public:
  using Handler = std::function<void(Args...)>;

  EventList() = default;
  EventList(const EventList&) = delete;
  EventList& operator=(const EventList&) = delete;

  // An empty handler is std::invalid_argument: it could only fail later, inside someone's raise.
  HandlerId Add(Handler handler) {
    if (!handler) throw std::invalid_argument("An event handler must be callable");
    const HandlerId id{nextId_.fetch_add(1, std::memory_order_relaxed)};
    auto shared = std::make_shared<const Entry>(Entry{id, std::move(handler)});
    Update([&](std::vector<EntryPtr>& entries) {
      entries.push_back(shared);
      return true;
    });
    return id;
  }

  // False when the id is not (or no longer) in the list.
  bool Remove(HandlerId id) {
    return Update([&](std::vector<EntryPtr>& entries) {
      for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->id == id) {
          entries.erase(it);
          return true;
        }
      }
      return false;
    });
  }

  void Raise(Args... args) const {
    const Snapshot snapshot = entries_.load(std::memory_order_acquire);
    if (!snapshot) return;
    for (const EntryPtr& entry : *snapshot) entry->handler(args...);
  }

  bool empty() const { return size() == 0; }
  std::size_t size() const {
    const Snapshot snapshot = entries_.load(std::memory_order_acquire);
    return snapshot ? snapshot->size() : 0;
  }

 private:
  struct Entry {
    HandlerId id;
    Handler handler;
  };
  // Entries are shared between successive lists, so a swap copies pointers, not handlers.
  using EntryPtr = std::shared_ptr<const Entry>;
  using Snapshot = std::shared_ptr<const std::vector<EntryPtr>>;

  // Retries the edit on a fresh copy until no other writer got in between; an edit that reports
  // no change leaves the list as it is.
  template <class Edit>
  bool Update(Edit edit) {
    Snapshot current = entries_.load(std::memory_order_acquire);
    for (;;) {
      auto next = current ? std::vector<EntryPtr>(*current) : std::vector<EntryPtr>();
      if (!edit(next)) return false;
      Snapshot replacement =
          next.empty() ? Snapshot() : std::make_shared<const std::vector<EntryPtr>>(std::move(next));
      if (entries_.compare_exchange_weak(current, std::move(replacement), std::memory_order_acq_rel,
                                         std::memory_order_acquire))
        return true;
    }
  }

  // Null while the list is empty, which is the normal state of most events.
  std::atomic<Snapshot> entries_;
  std::atomic<std::uint64_t> nextId_{1};
};

}  // namespace orvo
