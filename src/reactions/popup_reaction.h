#pragma once
// Opens a popup and finishes at once: the collection does not wait for the player's answer.
//
// Regular: the translations of `titleLabel` and `messageLabel` with the default OK button; without
// `canBeClosed` only the game can close it, and with `closeOnLostFocus` it closes itself when the
// app comes back from a pause or regains focus.
// Ukraine: the yellow-and-blue information popup, only while the remote switch
// "UKRAINE_POPUP_ENABLED" is on and the popup was never shown (or "UKRAINE_POPUP_SHOW_EVERY_TIME"
// is on); its texts and link are the remote texts named below, and showing it is stored.
#include <span>
#include <string>
#include <string_view>

#include "content/enum_names.h"
#include "interaction/reaction.h"

namespace orvo {

enum class PopupType { Regular = 0, Ukraine = 1 };
std::span<const content::EnumName<PopupType>> PopupTypeNames();

class PopupReaction : public AReaction {
 public:
  static constexpr std::string_view UKRAINE_POPUP_ENABLED = "UKRAINE_POPUP_ENABLED";
  static constexpr std::string_view UKRAINE_POPUP_SHOW_EVERY_TIME = "UKRAINE_POPUP_SHOW_EVERY_TIME";
  static constexpr std::string_view UKRAINE_POPUP_MESSAGE1_TEXT = "UKRAINE_POPUP_MESSAGE1_TEXT";
  static constexpr std::string_view UKRAINE_POPUP_MESSAGE2_TEXT = "UKRAINE_POPUP_MESSAGE2_TEXT";
  static constexpr std::string_view UKRAINE_POPUP_MESSAGE3_TEXT = "UKRAINE_POPUP_MESSAGE3_TEXT";
  static constexpr std::string_view UKRAINE_POPUP_MESSAGE4_TEXT = "UKRAINE_POPUP_MESSAGE4_TEXT";
  static constexpr std::string_view UKRAINE_POPUP_MESSAGE4_URL = "UKRAINE_POPUP_MESSAGE4_URL";
  static constexpr std::string_view UKRAINE_POPUP_BUTTON_TEXT = "UKRAINE_POPUP_BUTTON_TEXT";

  std::string titleLabel;
  std::string messageLabel;
  bool canBeClosed = true;
  bool closeOnLostFocus = false;
  PopupType popupType = PopupType::Regular;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  // Throws GameLogicException when the interactable has no popup or translation service.
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;

 private:
  void ShowUkrainePopup(IInteractable& interactable);
};

}  // namespace orvo
