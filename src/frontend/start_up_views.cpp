/*
 * Turns the start of the game-starter view into the first framework event, and fills the main menu
 * canvas from a template. The starter view raises its event, and the subscribed mediator reads the
 * settings and dispatches either the menu or a game start. The canvas mediator works at
 * registration instead, and throws when the template or the scene loader is missing.
 */
#include "frontend/start_up_views.h"

#include <optional>
#include <stdexcept>

#include "content/scene_loader.h"
#include "framework/event_data.h"
#include "framework/framework_events.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/mediation/dispatcher.h"
#include "platform/mediation/injector.h"
#include "state/game_state_service.h"

namespace orvo {

void GameStarterMediator::Inject(mediation::Injector& injector) { gameState_ = &injector.Get<IGameStateService>(); }

void GameStarterMediator::OnRegister() { subscriptions.Subscribe(view().started, [this] { Begin(); }); }

void GameStarterMediator::Begin() {
  const GameSettings* settings = gameState_->GameSettings();
  if (!settings) settings = &GameSettings::InstanceOrThrow();
  if (!settings->skipMainMenuAndStartGameWhenGameLaunched) {
    dispatcher().Dispatch(FrameworkEvents::SHOW_MAIN_MENU);
    return;
  }
  // True asks for a new game; with a save present the flag is false, which leads to a resume.
  dispatcher().Dispatch(FrameworkEvents::USER_WANTS_TO_START_GAME,
                        UserWantsToStartGameEventData(std::optional<bool>(!gameState_->IsAnyGameSaved())));
}

void InitializeMainMenuCanvasMediator::OnRegister() {
  const GameSettings& settings = GameSettings::InstanceOrThrow();
  InitializeMainMenuCanvasView& canvas = view();
  if (settings.mainMenuTemplate.empty())
    throw std::logic_error("The main menu canvas `" + canvas.gameObject().Path() +
                           "` needs the settings' `mainMenuTemplate`, which is not set");
  // The cast gives null for a builder of another type and for a null builder alike, so one check
  // covers both.
  auto* loader = dynamic_cast<content::SceneLoader*>(canvas.engine().scenes().builder());
  if (!loader) throw std::logic_error("The main menu is made from a template, which needs the content scene loader");
  loader->Instantiate(settings.mainMenuTemplate, *canvas.gameObject().scene(), &canvas.gameObject());
}

}  // namespace orvo
