/*
 * Keeps listeners in a list per key and calls them when that key is dispatched, after the trigger
 * clients. Callbacks may add or remove listeners and clients during a dispatch, so DispatchAny
 * loops over copies and checks before each call that the target is still registered.
 */
#include "platform/mediation/dispatcher.h"

#include <algorithm>

namespace orvo::mediation {

// self_ holds the only lasting strong reference; links hold weak ones, so they answer null once
// the dispatcher is destroyed.
Dispatcher::Dispatcher() : self_(std::make_shared<Dispatcher*>(this)) {}

Dispatcher::~Dispatcher() = default;

ListenerId Dispatcher::AddListener(std::string key, std::function<void()> listener) {
  return Add(std::move(key), nullptr, [listener = std::move(listener)](const std::any*) { listener(); });
}

ListenerId Dispatcher::Add(std::string key, const std::type_info* payloadType,
                           std::function<void(const std::any*)> call) {
  const ListenerId id = ++lastId_;
  // Shared, so a running dispatch sees the removed flag through its copy of the list.
  listeners_[std::move(key)].push_back(std::make_shared<Listener>(Listener{id, payloadType, std::move(call)}));
  return id;
}

void Dispatcher::RemoveListener(const std::string& key, ListenerId id) {
  const auto it = listeners_.find(key);
  if (it == listeners_.end()) return;
  auto& list = it->second;
  const auto found = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l->id == id; });
  if (found == list.end()) return;
  // A dispatch in progress holds its own copy of the list; the flag tells it to skip this one.
  (*found)->removed = true;
  list.erase(found);
  // No empty list stays in the map, which lets HasListener test for the key alone.
  if (list.empty()) listeners_.erase(it);
}

bool Dispatcher::HasListener(const std::string& key) const { return listeners_.contains(key); }

void Dispatcher::DispatchAny(const std::string& key, const std::any* payload) {
  const auto triggers = triggers_;
  // If client A removes client B, B is still in the copy but no longer in triggers_, and is not
  // called.
  for (TriggerClient* client : triggers)
    if (std::find(triggers_.begin(), triggers_.end(), client) != triggers_.end()) client->OnDispatch(key, payload);

  // Looked up after the trigger clients ran, so listeners they added are called too.
  const auto it = listeners_.find(key);
  if (it == listeners_.end()) return;
  const auto snapshot = it->second;
  for (const auto& listener : snapshot) {
    if (listener->removed) continue;
    // Types must match exactly: an int payload for a listener of double throws. Listeners earlier
    // in the list have already run by then.
    if (listener->payloadType) {
      if (!payload)
        throw DispatchError("Dispatch of `" + key + "` carries no payload, but a listener expects `" +
                            TypeName(*listener->payloadType) + "`");
      if (payload->type() != *listener->payloadType)
        throw DispatchError("Dispatch of `" + key + "` carries `" + TypeName(payload->type()) +
                            "`, but a listener expects `" + TypeName(*listener->payloadType) + "`");
    }
    listener->call(payload);
  }
}

void Dispatcher::AddTrigger(TriggerClient* client) {
  // Adding a client twice has no effect, so one RemoveTrigger is enough.
  if (std::find(triggers_.begin(), triggers_.end(), client) == triggers_.end()) triggers_.push_back(client);
}

void Dispatcher::RemoveTrigger(TriggerClient* client) { std::erase(triggers_, client); }

}  // namespace orvo::mediation
