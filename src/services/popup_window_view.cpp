/*
 * Runs one popup window from its making to its removal. Awake wires the buttons and application
 * events and starts the show animation; Initialize then sets the texts and announces the window.
 * Close turns show_ off and starts the hide animation, whose end destroys the object, and
 * OnDestroy undoes the subscriptions and announces the closing. The authored handles may be empty,
 * and the code then skips what belongs to them.
 */
#include "services/popup_window_view.h"

#include <stdexcept>

#include "content/scene_loader.h"
#include "framework/event_data.h"
#include "framework/framework_events.h"
#include "platform/engine/application.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "services/string_extensions.h"

namespace orvo {

PopupWindowView::PopupWindowView(engine::GameObject& owner) : View(owner) {}

PopupWindowView::~PopupWindowView() = default;

void PopupWindowView::Awake() {
  // An authored canvas group wins; otherwise the window's own object is searched, and with none
  // found the window only scales and doesn't fade.
  if (!canvasGroup) {
    if (engine::CanvasGroup* own = gameObject().GetComponent<engine::CanvasGroup>())
      canvasGroup = engine::Handle<engine::CanvasGroup>(own);
  }
  if (engine::Button* ok = okButton.Get()) ok->onClick.Add([this] { Close(false); });
  if (engine::Button* exit = exitButton.Get()) exit->onClick.Add([this] { Close(false); });

  engine::Application& application = engine().application();
  // The application outlives the window and these handlers capture `this`, so OnDestroy must
  // remove both by the ids kept here.
  focusSubscription_ = application.focusChanged.Add([this](bool hasFocus) {
    if (hasFocus) onReturnedFromPause();
  });
  pauseSubscription_ = application.pauseChanged.Add([this](bool paused) {
    if (!paused) onReturnedFromPause();
  });

  show_ = true;
  Animate(true);
}

void PopupWindowView::OnDestroy() {
  engine::Application& application = engine().application();
  application.focusChanged.Remove(focusSubscription_);
  application.pauseChanged.Remove(pauseSubscription_);
  // The hide animation's completion and the window share `this`; killing the tweens keeps a
  // completion from reaching a destroyed window, for instance when a second Close removes it
  // mid-animation.
  for (tween::TweenHandle& tween : animation_) tween.Kill();
  // A window that never got its title was never announced as opened, so it isn't announced as
  // closed either.
  if (!initialized_) return;
  log::Info("Popup `" + titleTranslatedString_.Label() + "` closed.");
  if (mediation::Dispatcher* dispatcher = dispatcher_.Get())
    dispatcher->Dispatch(FrameworkEvents::POPUP_CLOSED, PopupClosedEventData{titleTranslatedString_.Label()});
}

// Each call dispatches POPUP_OPENED, while OnDestroy dispatches POPUP_CLOSED once, so call one of
// the two overloads a single time per window.
void PopupWindowView::Initialize(const TranslatedString& titleString) {
  log::Info("Initializing popup `" + titleString.Label() + "`.");
  titleTranslatedString_ = titleString;
  initialized_ = true;
  if (engine::RichText* text = title.Get()) text->text = titleString.ToString();
  if (mediation::Dispatcher* dispatcher = dispatcher_.Get())
    dispatcher->Dispatch(FrameworkEvents::POPUP_OPENED, PopupOpenedEventData{titleString.Label()});
}

void PopupWindowView::Initialize(const TranslatedString& titleString, const TranslatedString& content,
                                 const TranslatedString& okButtonText) {
  // This announces the window, so POPUP_OPENED is dispatched before the message and the button
  // text are set.
  Initialize(titleString);
  if (engine::RichText* text = textContent.Get()) text->text = content.ToString();
  // The button shows a plain Text, whose string goes through ReplaceNoBreakTags; the title and
  // message are RichText and take theirs unchanged.
  if (engine::Text* text = buttonText.Get()) text->text = StringExtensions::ReplaceNoBreakTags(okButtonText.ToString());
}

void PopupWindowView::OnOkClicked(std::function<void()> handler) {
  if (engine::Button* ok = okButton.Get()) ok->onClick.Add(std::move(handler));
}

void PopupWindowView::OnExitClicked(std::function<void()> handler) {
  if (engine::Button* exit = exitButton.Get()) exit->onClick.Add(std::move(handler));
}

// A refused call changes nothing. The first accepted call starts hiding; a second one, say 0.1 s
// into the default 0.2 s, finds show_ off and destroys the window without waiting for the
// animation.
void PopupWindowView::Close(bool force) {
  if (!canBeClosed && !force) return;
  if (!show_) {
    gameObject().Destroy();
    return;
  }
  show_ = false;
  // Gone for the player at once: nothing of it takes a press while it animates out.
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    group->interactable = false;
    group->blocksRaycasts = false;
  }
  Animate(false);
}

void PopupWindowView::DisableExiting() {
  // Hiding the buttons stops the player only; this flag is what makes Close(false) from code
  // return early.
  canBeClosed = false;
  if (engine::Button* ok = okButton.Get()) ok->gameObject().SetActive(false);
  if (engine::Button* exit = exitButton.Get()) exit->gameObject().SetActive(false);
}

void PopupWindowView::AddButton(const TranslatedString& buttonTextString, std::function<void()> action) {
  engine::GameObject* parent = contents.Get();
  if (!parent) parent = &gameObject();
  auto* loader = dynamic_cast<content::SceneLoader*>(engine().scenes().builder());
  // Checked before anything is instantiated, so this failure leaves the popup as it was.
  if (!loader || buttonTemplate.empty())
    throw std::logic_error("Popup `" + gameObject().Path() + "` cannot add a button: it has no button template");
  engine::GameObject& made = loader->Instantiate(buttonTemplate, *gameObject().scene(), parent);
  engine::Button* button = made.GetComponentInChildren<engine::Button>();
  if (!button)
    throw std::logic_error("The button template `" + buttonTemplate.path + "` of popup `" + gameObject().Path() +
                           "` holds no Button");
  button->onClick.Add(std::move(action));
  if (engine::Text* text = made.GetComponentInChildren<engine::Text>())
    text->text = StringExtensions::ReplaceNoBreakTags(buttonTextString.ToString());
}

void PopupWindowView::OnAnimatorEventHidden() { gameObject().Destroy(); }

// Starts the tweens towards the shown or hidden state, first killing earlier ones so that a show
// and a hide never drive the same scale and alpha together. Showing begins from scale 0.8 and
// alpha 0; hiding sets no starting values, since the window may be closed before it is fully
// shown.
void PopupWindowView::Animate(bool shown) {
  for (tween::TweenHandle& tween : animation_) tween.Kill();
  animation_.clear();
  tween::Tweens& tweens = engine().tweens();
  const float duration = shown ? showDuration : hideDuration;
  const float scale = shown ? SHOWN_SCALE : HIDDEN_SCALE;
  engine::Transform& own = transform();
  if (shown) own.SetLocalScale({HIDDEN_SCALE, HIDDEN_SCALE, 1});
  tween::TweenHandle grow = tweens.Scale(own, {scale, scale, 1}, duration);
  // OutBack carries the scale a little past 1 before it settles, which gives the window its pop.
  grow.SetUnscaledTime().SetEase(shown ? tween::Ease::OutBack : tween::Ease::InQuad);
  // The removal hangs on the scale tween because that one is made for every window, while the fade
  // needs a canvas group.
  if (!shown) grow.OnComplete([this] { OnAnimatorEventHidden(); });
  animation_.push_back(grow);
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    if (shown) group->alpha = 0;
    // An authored canvas group can go before the tween ends, so both callbacks check the handle at
    // each use and don't keep the raw pointer.
    engine::Handle<engine::CanvasGroup> handle(group);
    tween::TweenHandle fade = tweens.Fade(
        *group, [handle] { return handle ? handle->alpha : 0.0f; },
        [handle](float alpha) {
          if (engine::CanvasGroup* g = handle.Get()) g->alpha = alpha;
        },
        shown ? 1.0f : 0.0f, duration);
    fade.SetUnscaledTime().SetEase(tween::Ease::OutQuad);
    animation_.push_back(fade);
  }
}

void PopupWindowMediator::OnRegister() {
  view().SetDispatcher(dispatcher().link());
}

}  // namespace orvo
