#pragma once
// One popup window, made from the popup template inside the popup container: a title, a message,
// an OK and a close button, and room for more buttons.
//
// A window shows from the moment it is made: its "show" state turns on and its show animation
// (the window's canvas group fading in while the window grows to full size, on unscaled time, so
// popups work while the game is paused) runs. Closing turns "show" off: the window stops taking
// presses at once and its hide animation runs, at whose end the window goes. Closing a window
// whose "show" is off already removes it at once. It dispatches "POPUP_OPENED" when it is
// initialised and "POPUP_CLOSED" when it goes, each with its title's label.
#include <functional>
#include <optional>
#include <string_view>

#include "content/references.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/mediation/dispatcher.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"
#include "platform/tween/tween.h"
#include "services/popup_window.h"

namespace orvo {

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RichText;
class Text;
}  // namespace engine

class PopupWindowView : public mediation::View, public IPopupWindow {
 public:
  static constexpr float SHOWN_SCALE = 1.0f;
  static constexpr float HIDDEN_SCALE = 0.8f;

  explicit PopupWindowView(engine::GameObject& owner);
  ~PopupWindowView() override;
  std::string_view TypeName() const override { return "PopupWindowView"; }

  // --- authored ---
  engine::Handle<engine::RichText> title;
  engine::Handle<engine::RichText> textContent;
  // The OK button's text.
  engine::Handle<engine::Text> buttonText;
  engine::Handle<engine::Button> okButton;
  engine::Handle<engine::Button> exitButton;
  // Where AddButton puts the buttons it makes from buttonTemplate.
  engine::Handle<engine::GameObject> contents;
  content::TemplateRef buttonTemplate;
  // What fades with "show"; the window's own when not authored. Seconds of the two animations.
  engine::Handle<engine::CanvasGroup> canvasGroup;
  float showDuration = 0.25f;
  float hideDuration = 0.2f;
  bool canBeClosed = true;

  // Raised when the app regains focus or comes back from a pause.
  engine::Event<> onReturnedFromPause;

  // Logs "Initializing popup `<title label>`.", shows the title and dispatches "POPUP_OPENED".
  void Initialize(const TranslatedString& titleString);
  // Then shows the message and the OK button's text.
  void Initialize(const TranslatedString& titleString, const TranslatedString& content,
                  const TranslatedString& okButtonText);

  // --- IPopupWindow ---
  void OnOkClicked(std::function<void()> handler) override;
  void OnExitClicked(std::function<void()> handler) override;
  void OnReturnedFromPause(std::function<void()> handler) override { onReturnedFromPause.Add(std::move(handler)); }
  using IPopupWindow::Close;
  void Close(bool force) override;
  bool IsClosing() const override { return !show_; }
  void DisableExiting() override;
  void AddButton(const TranslatedString& buttonTextString, std::function<void()> action) override;
  const TranslatedString& titleTranslatedString() const override { return titleTranslatedString_; }

  // The hide animation's end: the window goes.
  void OnAnimatorEventHidden();
  bool show() const { return show_; }

  // The dispatcher the window announces itself on; its mediator hands it over.
  void SetDispatcher(mediation::DispatcherLink dispatcher) { dispatcher_ = std::move(dispatcher); }

 protected:
  // Takes the canvas group and has both buttons close the window; starts the show animation.
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void Animate(bool shown);

  TranslatedString titleTranslatedString_;
  mediation::DispatcherLink dispatcher_;
  bool show_ = false;
  bool initialized_ = false;
  std::vector<tween::TweenHandle> animation_;
  engine::SubscriptionId focusSubscription_ = 0;
  engine::SubscriptionId pauseSubscription_ = 0;
};

class PopupWindowMediator : public mediation::MediatorOf<PopupWindowView> {
 public:
  void OnRegister() override;
};

}  // namespace orvo
