/*
 * Fills the labels of an information popup and opens its link when the link button is clicked.
 * Awake attaches the click handler, the setters write into the linked text components, and the OK
 * action is passed on to the popup's window.
 */
#include "services/popup_ukraine.h"

#include "framework/game_events.h"
#include "platform/engine/application.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "services/popup_window_view.h"
#include "services/string_extensions.h"

namespace orvo {

namespace {

// A label whose handle resolves to nothing is skipped, so the popup works with some of its labels
// missing.
void Show(const engine::Handle<engine::RichText>& label, const TranslatedString& translated) {
  if (engine::RichText* text = label.Get()) text->text = translated.ToString();
}

}  // namespace

void PopupUkraine::Awake() {
  if (engine::Button* button = message4Button.Get()) {
    button->onClick.Add([this] {
      // The link is read at click time, so SetMessage4Link may be called before or after Awake,
      // and a later link replaces the earlier one. Until one is set, a click does nothing.
      if (link_.empty()) return;
      log::Info("opening link " + link_);
      GameEvents::current().UserClickedLinkEvent(std::string(LINK_CONTEXT), link_);
      engine().application().OpenURL(link_);
    });
  }
}

void PopupUkraine::SetMessage1(const TranslatedString& translated) { Show(message1, translated); }
void PopupUkraine::SetMessage2(const TranslatedString& translated) { Show(message2, translated); }
void PopupUkraine::SetMessage3(const TranslatedString& translated) { Show(message3, translated); }
void PopupUkraine::SetMessage4(const TranslatedString& translated) { Show(message4, translated); }

void PopupUkraine::SetButtonText(const TranslatedString& translated) {
  // This label is a Text and not a RichText like the messages, and its no-break tags are replaced
  // before display.
  if (engine::Text* text = buttonText.Get()) text->text = StringExtensions::ReplaceNoBreakTags(translated.ToString());
}

void PopupUkraine::SetMessage4Link(std::string link) { link_ = std::move(link); }

void PopupUkraine::SetButtonAction(std::function<void()> action) {
  // Without a window the action is dropped, not kept for later.
  if (PopupWindowView* window = popupWindowView.Get()) window->OnOkClicked(std::move(action));
}

}  // namespace orvo
