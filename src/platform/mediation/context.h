#pragma once
// The composition root of the mediation layer. Start() runs the core-components step, then the
// binding step, and only then starts mediating: every awoken view already in a loaded scene (or
// the keep-alive scene) gets its mediators, in scene order, depth-first object order and
// component order, and from then on every view gets them as it awakes. So no mediator is created
// before every binding is in place, whatever awakes during the binding step.
//
// The context is owned by its context view (the root view), which destroys it in OnDestroy; it
// must not outlive its engine.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/mediation/command_binder.h"
#include "platform/mediation/dispatcher.h"
#include "platform/mediation/injector.h"
#include "platform/mediation/mediation_binder.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo::mediation {

class Context : private engine::ComponentObserver {
 public:
  explicit Context(engine::Component& contextView);
  // Removes every mediator (OnRemove, subscriptions taken back), newest first, then the services.
  ~Context() override;
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // Once only.
  void Start();
  bool mediating() const { return mediating_; }

  engine::Component& contextView() const { return contextView_; }
  Injector& injectionBinder() { return injector_; }
  MediationBinder& mediationBinder() { return injector_.Get<MediationBinder>(); }
  // Whatever is bound as CommandBinder now.
  CommandBinder& commandBinder() { return injector_.Get<CommandBinder>(); }
  Dispatcher& dispatcher() { return injector_.Get<Dispatcher>(); }

  // Views that currently have mediators, and those mediators.
  std::size_t mediatedViewCount() const { return views_.size(); }
  std::size_t mediatorCount() const;
  // The mediators `view` has now: once it is mediated, all of those bound to its class, or only
  // those before the first that could not be injected or registered.
  std::size_t mediatorCountOf(const View& view) const;

 protected:
  // Binds the Dispatcher, the MediationBinder and a plain CommandBinder, all as instances. A
  // derived context may Unbind<CommandBinder>() afterwards and bind another binder.
  virtual void AddCoreComponents();
  // Services, mediators and commands.
  virtual void MapBindings() {}

 private:
  struct MediatedView {
    std::uint64_t order;
    std::vector<std::unique_ptr<Mediator>> mediators;
  };

  void OnComponentAwake(engine::Component& component) override;
  void OnComponentDestroying(engine::Component& component) override;
  void StartMediating();
  void Mediate(View& view);
  void Unmediate(MediatedView& entry);

  engine::Component& contextView_;
  engine::Engine& engine_;
  Injector injector_;
  // Keyed by address: an entry goes before its view does, so an address is never stale here.
  std::unordered_map<const engine::Component*, MediatedView> views_;
  std::uint64_t lastOrder_ = 0;
  bool started_ = false;
  bool mediating_ = false;
};

}  // namespace orvo::mediation
