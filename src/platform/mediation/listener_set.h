#pragma once
// Remembers the dispatcher listeners it added and removes them all at once, so an owner (a
// mediator) cannot forget one. A dispatcher that is already gone is skipped.
#include <functional>
#include <string>
#include <vector>

#include "platform/mediation/dispatcher.h"

namespace orvo::mediation {

class ListenerSet {
 public:
  ListenerSet() = default;
  ~ListenerSet() { RemoveAll(); }
  ListenerSet(const ListenerSet&) = delete;
  ListenerSet& operator=(const ListenerSet&) = delete;

  ListenerId Add(Dispatcher& dispatcher, std::string key, std::function<void()> listener) {
    return Remember(dispatcher, key, dispatcher.AddListener(key, std::move(listener)));
  }
  template <class P>
  ListenerId Add(Dispatcher& dispatcher, std::string key, std::function<void(const P&)> listener) {
    return Remember(dispatcher, key, dispatcher.AddListener<P>(key, std::move(listener)));
  }
  template <detail::PayloadListener F>
  ListenerId Add(Dispatcher& dispatcher, std::string key, F&& listener) {
    return Remember(dispatcher, key, dispatcher.AddListener(key, std::forward<F>(listener)));
  }

  // Removes one listener this set added; others are left alone.
  ListenerId AddAnyPayload(Dispatcher& dispatcher, std::string key, std::function<void(const std::any*)> listener) {
    return Remember(dispatcher, key, dispatcher.AddAnyPayloadListener(key, std::move(listener)));
  }
  void Remove(const std::string& key, ListenerId id);
  void RemoveAll();
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    DispatcherLink dispatcher;
    std::string key;
    ListenerId id;
  };
  ListenerId Remember(Dispatcher& dispatcher, const std::string& key, ListenerId id) {
    entries_.push_back({dispatcher.link(), key, id});
    return id;
  }

  std::vector<Entry> entries_;
};

}  // namespace orvo::mediation
