#pragma once
// The string-keyed event channel of the mediation layer. Listeners run synchronously, in the
// order they were added; a payload travels type-erased and is checked against what each typed
// listener expects.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/mediation/errors.h"
#include "platform/mediation/type_name.h"

namespace orvo::mediation {

using ListenerId = std::uint64_t;

// Sees every dispatch before its listeners do (key, and the payload or null). The event-command
// binder is one: it starts the commands bound to the key.
class TriggerClient {
 public:
  virtual ~TriggerClient() = default;
  virtual void OnDispatch(const std::string& key, const std::any* payload) = 0;
};

namespace detail {
// The payload type of a callable taking one `const P&`; empty for anything else, so the
// overload that uses it simply drops out.
template <class M>
struct MemberArg {};
template <class C, class R, class A>
struct MemberArg<R (C::*)(A) const> {
  using type = std::remove_cvref_t<A>;
};
template <class C, class R, class A>
struct MemberArg<R (C::*)(A)> {
  using type = std::remove_cvref_t<A>;
};
template <class F, class = void>
struct ListenerArg {};
template <class F>
struct ListenerArg<F, std::void_t<decltype(&F::operator())>> : MemberArg<decltype(&F::operator())> {};
template <class R, class A>
struct ListenerArg<R (*)(A), void> {
  using type = std::remove_cvref_t<A>;
};
template <class F>
concept PayloadListener = !std::is_invocable_v<F> && requires {
  typename ListenerArg<std::decay_t<F>>::type;
};
template <class F>
using ListenerArgT = typename ListenerArg<std::decay_t<F>>::type;
}  // namespace detail

class Dispatcher;

// Tells whether a dispatcher still exists, so helpers that may outlive it do not touch it.
class DispatcherLink {
 public:
  DispatcherLink() = default;
  Dispatcher* Get() const {
    const auto alive = target_.lock();
    return alive ? *alive : nullptr;
  }

 private:
  friend class Dispatcher;
  explicit DispatcherLink(std::weak_ptr<Dispatcher*> target) : target_(std::move(target)) {}
  std::weak_ptr<Dispatcher*> target_;
};

class Dispatcher {
 public:
  Dispatcher();
  ~Dispatcher();
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;

  // Called for every dispatch of `key`, with or without a payload.
  ListenerId AddListener(std::string key, std::function<void()> listener);
  // Called for every dispatch of `key` with the payload as dispatched (null without one), for a
  // listener that checks the payload's type itself.
  ListenerId AddAnyPayloadListener(std::string key, std::function<void(const std::any*)> listener) {
    return Add(std::move(key), nullptr, std::move(listener));
  }
  // Called for dispatches of `key` whose payload is a P; any other dispatch of `key` that reaches
  // it throws DispatchError.
  template <class P>
  ListenerId AddListener(std::string key, std::function<void(const P&)> listener) {
    return Add(std::move(key), &typeid(P),
               [listener = std::move(listener)](const std::any* payload) { listener(*std::any_cast<P>(payload)); });
  }
  // A lambda taking `const P&` without naming P.
  template <detail::PayloadListener F>
  ListenerId AddListener(std::string key, F&& listener) {
    using P = detail::ListenerArgT<F>;
    return AddListener<P>(std::move(key), std::function<void(const P&)>(std::forward<F>(listener)));
  }
  // Unknown ids are ignored. A listener removed during a dispatch is not called by it any more.
  void RemoveListener(const std::string& key, ListenerId id);
  bool HasListener(const std::string& key) const;

  // Trigger clients first, then the listeners that were there when the dispatch began. A
  // listener that throws ends the dispatch; the error reaches the caller.
  void Dispatch(const std::string& key) { DispatchAny(key, nullptr); }
  template <class P>
  void Dispatch(const std::string& key, const P& payload) {
    if constexpr (std::is_same_v<P, std::any>) {
      DispatchAny(key, payload.has_value() ? &payload : nullptr);
    } else {
      const std::any wrapped(payload);
      DispatchAny(key, &wrapped);
    }
  }
  // `payload` null means no payload.
  void DispatchAny(const std::string& key, const std::any* payload);

  void AddTrigger(TriggerClient* client);
  void RemoveTrigger(TriggerClient* client);

  DispatcherLink link() const { return DispatcherLink(self_); }

 private:
  struct Listener {
    ListenerId id;
    const std::type_info* payloadType;  // null: takes no payload
    std::function<void(const std::any*)> call;
    bool removed = false;
  };

  ListenerId Add(std::string key, const std::type_info* payloadType, std::function<void(const std::any*)> call);

  std::unordered_map<std::string, std::vector<std::shared_ptr<Listener>>> listeners_;
  std::vector<TriggerClient*> triggers_;
  ListenerId lastId_ = 0;
  std::shared_ptr<Dispatcher*> self_;
};

}  // namespace orvo::mediation
