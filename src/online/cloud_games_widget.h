#pragma once
// The settings screen's cloud-games widget: a signed-out panel with a sign-in button and a
// signed-in panel with a sign-out button, each with its label, shown as the cloud-games service
// says the player is signed in or out. The widget is there only when the service is visible on
// this platform.
//
// The two buttons call ClickSignInButton and ClickSignOutButton. While a sign-in or a sign-out
// runs both buttons are off (not interactable), so a second press cannot start another.
#include <memory>
#include <string_view>

#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/ui.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class ICloudGamesService;
class ITranslationService;

class CloudGamesWidgetView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "CloudGamesWidgetView"; }

  static constexpr std::string_view SIGN_IN_BUTTON_LABEL = "label.cloudGames.signInButton";
  static constexpr std::string_view SIGN_OUT_BUTTON_LABEL = "label.cloudGames.signOutButton";

  // Given by the mediator.
  ITranslationService* translationService = nullptr;
  ICloudGamesService* cloudGamesService = nullptr;

  engine::Handle<engine::GameObject> cloudGamesSignedOut;
  engine::Handle<engine::GameObject> cloudGamesSignedIn;
  engine::Handle<engine::Text> signedOutLabel;
  engine::Handle<engine::Text> signedInLabel;
  engine::Handle<engine::Text> signInButtonLabel;
  engine::Handle<engine::Text> signOutButtonLabel;

  engine::Event<> onClickSignInButton;
  engine::Event<> onClickSignOutButton;

  // What the buttons do when pressed: nothing while they are off or the widget is hidden.
  void ClickSignInButton();
  void ClickSignOutButton();

  void SetButtonsInteractable(bool interactable) { buttonsInteractable_ = interactable; }
  bool buttonsInteractable() const { return buttonsInteractable_; }
  // The panels of the two states.
  void ShowSignedIn();
  void ShowSignedOut();

 protected:
  // Shows the labels in the player's language.
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  bool buttonsInteractable_ = true;
};

class CloudGamesWidgetMediator : public mediation::MediatorOf<CloudGamesWidgetView> {
 public:
  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;

  bool initialized() const { return initialized_; }

 private:
  std::shared_ptr<ICloudGamesService> cloudGamesService_;
  bool initialized_ = false;
};

}  // namespace orvo
