/*
 * Creates popups through the registered container and answers questions about the open ones by
 * scanning its children each time. No list of windows is kept, so the count and the front popup
 * follow the container's current state. Initialize has to supply a container before a popup can be
 * created.
 */
#include "services/popup_service.h"

#include <stdexcept>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "services/popup_window_view.h"
#include "services/translation_service.h"

namespace orvo {

namespace {

// The container's windows that are open, back to front.
std::vector<PopupWindowView*> OpenWindows(const IPopupView& view) {
  // With children A, B and C where B is closing, this gives A and C: the count is 2 and C is in
  // front. Once C is closing too, A becomes the front popup.
  std::vector<PopupWindowView*> open;
  for (const auto& child : view.Transform().gameObject().children()) {
    if (child->destroying()) continue;
    PopupWindowView* window = child->GetComponentInChildren<PopupWindowView>(true);
    if (window && !window->destroying() && !window->IsClosing()) open.push_back(window);
  }
  return open;
}

}  // namespace

PopupService::PopupService(ITranslationService& translationService) : translationService_(translationService) {}

IPopupView& PopupService::View() const {
  if (!popupView_)
    throw std::logic_error("There is no popup container: a PopupView in the persistent scene holds the popups.");
  return *popupView_;
}

// The pointer is kept without ownership, so null must be passed before the container is destroyed.
void PopupService::Initialize(IPopupView* view) { popupView_ = view; }

int PopupService::GetPopupCount() {
  // A missing container counts as no popups here and in GetFrontPopup, whereas the Create methods
  // throw std::logic_error through View().
  if (!popupView_) return 0;
  return static_cast<int>(OpenWindows(*popupView_).size());
}

IPopupWindow& PopupService::GetFrontPopup() {
  if (popupView_) {
    const std::vector<PopupWindowView*> open = OpenWindows(*popupView_);
    if (!open.empty()) return *open.back();
  }
  throw std::out_of_range("There are no open popups.");
}

IPopupWindow& PopupService::CreatePopup(const TranslatedString& titleLabel, const TranslatedString& translatedMessage,
                                        const std::optional<TranslatedString>& translatedOkButton) {
  // Fetched first, so a missing container throws before any translation is looked up.
  IPopupView& view = View();
  const TranslatedString button =
      translatedOkButton ? *translatedOkButton : translationService_.Translate(std::string(OK_BUTTON_LABEL));
  return view.CreatePopup(titleLabel, translatedMessage, button);
}

IPopupWindow& PopupService::CreateExitGamePopup() { return View().CreateExitGamePopup(); }

PopupUkraine& PopupService::CreateUkrainePopup() { return View().CreateUkrainePopup(); }

}  // namespace orvo
