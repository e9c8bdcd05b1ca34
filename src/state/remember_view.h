#pragma once
// What the four remember views and their mediators share. A mediator is not driven by the engine,
// its view is: the view runs the start (and, for an animator, the per-frame work) its mediator
// hands it on registration and takes back on removal. The mediator hands the view the bound game
// state, whose remembered states it reads when the object starts and writes when it changes.
#include <functional>
#include <string>
#include <utility>

#include "framework/exceptions.h"
#include "platform/mediation/injector.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"
#include "state/game_state_parts.h"

namespace orvo {

class RememberedStates;

// The remembered states of `state`. While there is no game state, or its table was never started
// or loaded, it is NotLoadedException with the text above.
RememberedStates& LoadedRememberedStates(IGameStateParts* state);

class RememberView : public mediation::View {
 public:
  using View::View;

  // Handed over by the mediator and taken back when it goes; null while not bound.
  IGameStateParts* gameState = nullptr;

  struct MediatorHooks {
    std::function<void()> start;
    std::function<void()> frame;
  };
  void SetMediatorHooks(MediatorHooks hooks) { hooks_ = std::move(hooks); }

 protected:
  void Start() override {
    if (hooks_.start) hooks_.start();
  }
  void Update() override {
    if (hooks_.frame) hooks_.frame();
  }
  bool WantsUpdate() const override { return false; }

 private:
  MediatorHooks hooks_;
};

template <class V>
class RememberMediator : public mediation::MediatorOf<V> {
 public:
  void Inject(mediation::Injector& injector) override {
    this->InjectInto(this->view().gameState, injector.Find<IGameStateParts>());
  }
  void OnRegister() override {
    Register();
    V& v = this->view();
    v.SetMediatorHooks({[this] { OnStart(); }, [this] { OnFrame(); }});
    // A view that was already running when the context began mediating has had its start.
    if (v.started()) OnStart();
  }
  void OnRemove() override { this->view().SetMediatorHooks({}); }

 protected:
  // Subscriptions made at registration.
  virtual void Register() {}
  // The object's start: read its remembered state and apply it.
  virtual void OnStart() = 0;
  virtual void OnFrame() {}

  RememberedStates& States() const { return LoadedRememberedStates(this->view().gameState); }
  // The same, for a start that reports which object could not start: GameStateException
  // "<object name>.OnStart Game state not loaded yet: <why>".
  RememberedStates& StatesOnStart() const {
    try {
      return States();
    } catch (const NotLoadedException& error) {
      throw GameStateException(this->view().gameObject().name() +
                               ".OnStart Game state not loaded yet: " + error.what());
    }
  }
};

}  // namespace orvo
