#pragma once
// Opens the game's scene of background interactables (Game Settings' backgroundInteractablesScene)
// when its view starts; the scene controller keeps that scene open across main-scene changes.
// Nothing is opened when the setting names no scene.
#include <functional>
#include <string_view>

#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class GameSettings;

class BackgroundInteractablesView final : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "BackgroundInteractablesView"; }

  // The mediator's work at the view's start.
  void SetOnStart(std::function<void()> onStart) { onStart_ = std::move(onStart); }

 protected:
  void Start() override {
    if (onStart_) onStart_();
  }
  bool WantsUpdate() const override { return false; }

 private:
  std::function<void()> onStart_;
};

class BackgroundInteractablesMediator final : public mediation::MediatorOf<BackgroundInteractablesView> {
 public:
  void OnRegister() override;
  void OnRemove() override;

  // Null: GameSettings::InstanceOrThrow().
  const GameSettings* gameSettings = nullptr;

  void OpenBackgroundScene();
};

}  // namespace orvo
