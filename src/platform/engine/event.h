#pragma once
// A small notification list for engine callbacks: handlers run in the order added; a handler
// removed during a notification is not called afterwards, one added is first called next time.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvo::engine {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
 public:
  SubscriptionId Add(std::function<void(Args...)> handler) {
    const SubscriptionId id = ++lastId_;
    handlers_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), true}));
    return id;
  }
  void Remove(SubscriptionId id) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->live = false;
        handlers_.erase(it);
        return;
      }
    }
  }
  void operator()(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& entry : snapshot)
      if (entry->live) entry->handler(args...);
  }
  std::size_t size() const { return handlers_.size(); }

 private:
  struct Entry {
    SubscriptionId id;
    std::function<void(Args...)> handler;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> handlers_;
  SubscriptionId lastId_ = 0;
};

}  // namespace orvo::engine
