#pragma once
// Connects the scene controller to the game: the start of a game and the main menu arrive on the
// dispatcher, the pause icon, the resume button and clicks on a close-up's background on
// GameEvents.
#include <any>

#include "framework/event_types.h"
#include "platform/engine/math.h"
#include "platform/mediation/mediator.h"
#include "scenes/scene_controller_view.h"

namespace orvo {

class SceneControllerMediator final : public mediation::MediatorOf<SceneControllerView> {
 public:
  // Hands the controller the dispatcher and the bound services it does not hold yet; they are
  // taken back when the mediator goes, with its handlers.
  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;

  // "START_GAME": opens the payload's scene with the loader; a payload that is no
  // StartGameEventData throws "Start game event data wasn't set.".
  void StartGame(const std::any* payload);
  // "SHOW_MAIN_MENU"
  void ShowMainMenu();
  // GamePaused toggles the pause screen.
  void OnPauseIconClicked();
  // ResumeGameFromPause
  void ResumeGame();
  // A background click closes a close-up or the pager; other kinds are ignored.
  void OnBackgroundClicked(SceneType sceneType, engine::Vector3 position);
};

}  // namespace orvo
