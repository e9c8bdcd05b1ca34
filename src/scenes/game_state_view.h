#pragma once
// Keeps the game state's current chapter in step with the scenes that open, and counts the play
// time of the chapter being played. The view belongs in the persistent scene.
//
// The main menu leaves every chapter (the current chapter becomes none); a regular scene makes
// current the last chapter, in the settings' order, that lists it among its main scenes. A regular
// scene that no chapter lists is "Will not change to null chapter. Scene `<path>` is not added to
// any chapter?", logged as an error when the scene controller announces the scene (which goes on
// opening it). Other kinds change nothing. Every frame adds its scaled time to the play time of
// the current chapter, while a game is loaded.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/event_types.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class IGameStateService;

class GameStateView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "GameStateView"; }

  // The service, shown for inspection while the mediator lives; nothing reads it.
  const IGameStateService* GameState = nullptr;

  // Replaces the per-frame callback; an empty one stops it.
  void SetFrameCallback(std::function<void()> callback) { frame_ = std::move(callback); }

 protected:
  void Update() override {
    if (frame_) frame_();
  }

 private:
  std::function<void()> frame_;
};

class GameStateMediator final : public mediation::MediatorOf<GameStateView> {
 public:
  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;
  void OnRemove() override;

  // What AfterSceneOpen does; throws GameStateException for a regular scene no chapter lists.
  void OnSceneOpened(const std::string& scenePath, SceneType sceneType);
  // Adds the frame's scaled time to the current chapter's play time.
  void OnFrame();

 private:
  std::shared_ptr<IGameStateService> gameState_;
};

}  // namespace orvo
