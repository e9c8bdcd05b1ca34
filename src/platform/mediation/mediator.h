#pragma once
// A mediator connects one view to the rest of the game. The context creates it when its view
// awakes (after the bindings are in place), gives it the view, injects it, then calls OnRegister;
// when the view is destroyed (or the context ends) it calls OnRemove and then takes back everything
// in `subscriptions`, so neither a handler added through it nor a service it handed to its view
// outlives the mediator.
#include "platform/engine/handle.h"
#include "platform/mediation/subscription_set.h"
#include "platform/mediation/view.h"

namespace orvo::mediation {

class Context;
class Dispatcher;
class Injector;

class Mediator {
 public:
  virtual ~Mediator();
  Mediator(const Mediator&) = delete;
  Mediator& operator=(const Mediator&) = delete;

  // Fetch services here; the view is already set.
  virtual void Inject(Injector&) {}
  virtual void OnRegister() {}
  virtual void OnRemove() {}

  Dispatcher& dispatcher() const { return *dispatcher_; }
  Injector& injector() const { return *injector_; }
  // The view, as its base class. Throws std::logic_error if it is gone (it never is while the
  // context manages the mediator).
  View& baseView() const;

 protected:
  Mediator() = default;

  // Hands a view a service it does not hold yet, and takes it back when the mediator goes, so the
  // view keeps no pointer into a context that is gone. A field already set (by a test, say) is
  // left alone, then and afterwards.
  template <class T>
  void InjectInto(T*& field, T* service) {
    if (field || !service) return;
    field = service;
    subscriptions.OnRemoveAll([&field] { field = nullptr; });
  }

  SubscriptionSet subscriptions;

 private:
  friend class Context;

  engine::Handle<View> view_;
  Injector* injector_ = nullptr;
  Dispatcher* dispatcher_ = nullptr;
};

// A mediator for views of class V (or derived from it).
template <class V>
class MediatorOf : public Mediator {
 public:
  using ViewType = V;
  V& view() const { return static_cast<V&>(baseView()); }
};

}  // namespace orvo::mediation
