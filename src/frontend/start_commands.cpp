#include "frontend/start_commands.h"

#include <optional>
#include <string>

#include "framework/event_data.h"
#include "framework/framework_events.h"
#include "platform/mediation/dispatcher.h"
#include "platform/mediation/injector.h"
#include "services/popup_service.h"
#include "services/translation_service.h"
#include "state/game_state_service.h"

namespace orvo {

InformAboutOverridingGameCommand::InformAboutOverridingGameCommand() : alive_(std::make_shared<bool>(true)) {}

InformAboutOverridingGameCommand::~InformAboutOverridingGameCommand() { *alive_ = false; }

void InformAboutOverridingGameCommand::Inject(mediation::Injector& injector) {
  gameStateService_ = &injector.Get<IGameStateService>();
  translationService_ = &injector.Get<ITranslationService>();
  popupService_ = &injector.Get<IPopupService>();
}

void InformAboutOverridingGameCommand::Execute() {
  if (!gameStateService_->IsAnyGameSaved()) return;
  IPopupWindow& popup = popupService_->CreatePopup(translationService_->Translate(std::string(TITLE_LABEL)),
                                                   translationService_->Translate(std::string(MESSAGE_LABEL)),
                                                   std::nullopt);
  Retain();
  // Only the first answer counts, and none once the command is gone.
  popup.OnOkClicked([this, alive = alive_] {
    if (*alive && retained()) Release();
  });
  popup.OnExitClicked([this, alive = alive_] {
    if (*alive && retained()) Fail("the player kept the saved game");
  });
}

void DispatchUserWantsToStartGameCommand::Execute() {
  dispatcher().Dispatch(FrameworkEvents::USER_WANTS_TO_START_GAME,
                        UserWantsToStartGameEventData(std::optional<bool>(true)));
}

}  // namespace orvo
