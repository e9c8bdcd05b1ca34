#pragma once
// The two small views that bring the game up when the application launches: the game starter,
// which either shows the main menu or starts the game at once, and the main menu's canvas, which
// is made from the settings' template.
#include <string_view>

#include "platform/engine/event.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class IGameStateService;

class GameStarterView final : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "GameStarterView"; }

  engine::Event<> started;

 protected:
  void Start() override { started(); }
  bool WantsUpdate() const override { return false; }
};

// When its view starts: "SHOW_MAIN_MENU", or, when the settings skip the menu, a resume when a game
// is saved and a new game when none is.
class GameStarterMediator final : public mediation::MediatorOf<GameStarterView> {
 public:
  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;
  void Begin();

 private:
  IGameStateService* gameState_ = nullptr;
};

class InitializeMainMenuCanvasView final : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "InitializeMainMenuCanvasView"; }

 protected:
  bool WantsUpdate() const override { return false; }
};

// Makes a copy of the settings' main-menu template under its view.
class InitializeMainMenuCanvasMediator final : public mediation::MediatorOf<InitializeMainMenuCanvasView> {
 public:
  void OnRegister() override;
};

}  // namespace orvo
