#pragma once
// A mediator connects one view to the rest of the game. The context creates it when its view
// awakes (after the bindings are in place), gives it the view, injects it, then calls OnRegister;
// when the view is destroyed it calls OnRemove and then removes every listener left in
// `listeners`, so a handler added through it cannot outlive the mediator.
#include "platform/engine/handle.h"
#include "platform/mediation/listener_set.h"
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
  ListenerSet listeners;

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
