#pragma once
// Popup windows. Only what the parts of the game built so far use is declared; the windows
// themselves come with the popup service.
#include <functional>
#include <string>

namespace orvo {

// An open popup: its OK and close buttons.
class IPopupWindow {
 public:
  virtual ~IPopupWindow() = default;
  virtual void OnOkClicked(std::function<void()> handler) = 0;
  virtual void OnExitClicked(std::function<void()> handler) = 0;
};

class IPopupService {
 public:
  virtual ~IPopupService() = default;
  // Opens a popup with a translated title label, a translated message and the OK button's text
  // (empty: the default text).
  virtual IPopupWindow& CreatePopup(const std::string& titleLabel, const std::string& translatedMessage,
                                    const std::string& translatedOkButton) = 0;
};

}  // namespace orvo
