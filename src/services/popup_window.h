#pragma once
// An open popup as its callers see it: they attach their own actions to its buttons and may
// close it. PopupWindowView is the one in the game; tests of callers may stand in their own.
#include <functional>

#include "services/translated_string.h"

namespace orvo {

class IPopupWindow {
 public:
  virtual ~IPopupWindow() = default;
  // Runs after the window's own handling of the button (which closes it).
  virtual void OnOkClicked(std::function<void()> handler) = 0;
  virtual void OnExitClicked(std::function<void()> handler) = 0;
  // Runs when the app regains focus or comes back from a pause, while the window exists.
  virtual void OnReturnedFromPause(std::function<void()> handler) = 0;
  // Only while it can be closed, unless forced; see PopupWindowView::Close.
  virtual void Close(bool force) = 0;
  void Close() { Close(false); }
  // Its hide animation runs, or it is about to go.
  virtual bool IsClosing() const = 0;
  // Neither the player nor Close() can close it any more; Close(true) still does.
  virtual void DisableExiting() = 0;
  // A further button with that text under the message, running `action` when clicked.
  virtual void AddButton(const TranslatedString& buttonText, std::function<void()> action) = 0;
  virtual const TranslatedString& titleTranslatedString() const = 0;
};

}  // namespace orvo
