#pragma once
// Remembers every subscription its owner (a mediator) made, and takes them all back at once, so
// the owner cannot forget one: dispatcher listeners, handlers added to any notification list that
// hands out an id on Add and takes it back on Remove (the game's events, the engine's), and undo
// steps such as clearing a service pointer that was handed to a view. A dispatcher that is already
// gone is skipped; the notification lists must outlive the set.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/mediation/dispatcher.h"

namespace orvo::mediation {

class SubscriptionSet {
 public:
  SubscriptionSet() = default;
  ~SubscriptionSet() { RemoveAll(); }
  SubscriptionSet(const SubscriptionSet&) = delete;
  SubscriptionSet& operator=(const SubscriptionSet&) = delete;

  // --- dispatcher keys ---
  ListenerId Listen(Dispatcher& dispatcher, std::string key, std::function<void()> listener) {
    return Remember(dispatcher, key, dispatcher.AddListener(key, std::move(listener)));
  }
  template <class P>
  ListenerId Listen(Dispatcher& dispatcher, std::string key, std::function<void(const P&)> listener) {
    return Remember(dispatcher, key, dispatcher.AddListener<P>(key, std::move(listener)));
  }
  template <detail::PayloadListener F>
  ListenerId Listen(Dispatcher& dispatcher, std::string key, F&& listener) {
    return Remember(dispatcher, key, dispatcher.AddListener(key, std::forward<F>(listener)));
  }
  ListenerId ListenAnyPayload(Dispatcher& dispatcher, std::string key, std::function<void(const std::any*)> listener) {
    return Remember(dispatcher, key, dispatcher.AddAnyPayloadListener(key, std::move(listener)));
  }
  // Removes one listener this set added; others are left alone.
  void Unlisten(const std::string& key, ListenerId id);

  // --- notification lists: anything with `Id Add(handler)` and `Remove(Id)` ---
  template <class List, class Handler>
  auto Subscribe(List& list, Handler&& handler) {
    const auto id = list.Add(std::forward<Handler>(handler));
    Undo([&list, id] { list.Remove(id); });
    return id;
  }

  // Runs `undo` when the set removes everything.
  void OnRemoveAll(std::function<void()> undo) {
    if (undo) Undo(std::move(undo));
  }

  // Everything, dispatcher listeners first, then the rest newest first.
  void RemoveAll();
  std::size_t size() const { return entries_.size() + undo_.size(); }
  bool empty() const { return size() == 0; }

 private:
  struct Entry {
    DispatcherLink dispatcher;
    std::string key;
    ListenerId id;
  };
  void Undo(std::function<void()> undo) {
    // A mediator takes a dozen or so: room for them at once rather than growing one by one.
    if (undo_.empty()) undo_.reserve(kFirstUndoRoom);
    undo_.push_back(std::move(undo));
  }
  static constexpr std::size_t kFirstUndoRoom = 16;

  ListenerId Remember(Dispatcher& dispatcher, const std::string& key, ListenerId id) {
    entries_.push_back({dispatcher.link(), key, id});
    return id;
  }

  std::vector<Entry> entries_;
  std::vector<std::function<void()>> undo_;
};

}  // namespace orvo::mediation
