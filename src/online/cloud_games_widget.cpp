/*
 * Connects the sign-in and sign-out buttons to the cloud-games service. A press raises a view
 * event, the mediator switches the buttons off and calls the service, and the service's
 * Authenticated event brings back one of the two panels, which switches the buttons on again. The
 * view itself only checks whether a press counts, swaps panels and fills in labels.
 */
#include "online/cloud_games_widget.h"

#include <string>

#include "online/cloud_games_service.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"
#include "services/translation_service.h"

namespace orvo {

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  // A handle that no longer leads to an object is skipped, so a panel may be absent.
  if (engine::GameObject* found = object.Get()) found->SetActive(active);
}

}  // namespace

void CloudGamesWidgetView::ClickSignInButton() {
  if (buttonsInteractable_ && isActiveAndEnabled()) onClickSignInButton();
}

void CloudGamesWidgetView::ClickSignOutButton() {
  if (buttonsInteractable_ && isActiveAndEnabled()) onClickSignOutButton();
}

void CloudGamesWidgetView::ShowSignedIn() {
  SetActive(cloudGamesSignedOut, false);
  SetActive(cloudGamesSignedIn, true);
  // This ends the wait begun by the press; without it the button of the new panel would not react.
  buttonsInteractable_ = true;
}

void CloudGamesWidgetView::ShowSignedOut() {
  SetActive(cloudGamesSignedOut, true);
  SetActive(cloudGamesSignedIn, false);
  buttonsInteractable_ = true;
}

void CloudGamesWidgetView::Start() {
  // Without a translation table the labels show as the table would show a missing one.
  const auto text = [this](std::string_view label) {
    return translationService ? translationService->Translate(std::string(label)).ToString()
                              : "<Not added to translations> " + std::string(label);
  };
  const auto show = [](const engine::Handle<engine::Text>& label, std::string value) {
    if (engine::Text* found = label.Get()) found->text = std::move(value);
  };
  show(signInButtonLabel, text(SIGN_IN_BUTTON_LABEL));
  show(signOutButtonLabel, text(SIGN_OUT_BUTTON_LABEL));
  // The panel labels depend on the service, so it must be injected before Start or they keep their
  // existing text.
  if (cloudGamesService) {
    show(signedOutLabel, text(cloudGamesService->SignedOutLabel()));
    show(signedInLabel, text(cloudGamesService->SignedInLabel()));
  }
}

void CloudGamesWidgetMediator::Inject(mediation::Injector& injector) {
  // The mediator's shared pointer keeps the service alive while the view uses its raw one.
  cloudGamesService_ = injector.GetShared<ICloudGamesService>();
  InjectInto(view().cloudGamesService, cloudGamesService_.get());
  InjectInto(view().translationService, injector.Find<ITranslationService>());
}

void CloudGamesWidgetMediator::OnRegister() {
  CloudGamesWidgetView& widget = view();
  // A widget inactive at this point gets no subscriptions, and initialized() stays false.
  if (widget.gameObject().activeInHierarchy()) {
    subscriptions.Subscribe(widget.onClickSignInButton, [this] {
      log::Info("User clicked sign in");
      // The buttons go off before the call because a service may answer before returning, as the
      // mock does; in the reverse order this would undo the switching on done by the panel change.
      view().SetButtonsInteractable(false);
      cloudGamesService_->Authenticate(CloudGamesSignInInteractivity::CanPromptAlways);
    });
    subscriptions.Subscribe(widget.onClickSignOutButton, [this] {
      log::Info("User clicked sign out");
      view().SetButtonsInteractable(false);
      cloudGamesService_->SignOut();
    });
    subscriptions.Subscribe(cloudGamesService_->Authenticated, [this](CloudGamesSignInStatus status) {
      if (status == CloudGamesSignInStatus::Success)
        view().ShowSignedIn();
      else
        view().ShowSignedOut();
    });
    widget.SetButtonsInteractable(false);
    // The service may have signed in before this widget subscribed, so the current state is read
    // once as well as listened for.
    if (cloudGamesService_->IsAuthenticated()) widget.ShowSignedIn();
    initialized_ = true;
  }
  // This comes after the activity check above, since hiding the widget first would make that check
  // fail.
  widget.gameObject().SetActive(cloudGamesService_->IsServiceVisible());
}

}  // namespace orvo
