#pragma once
// Popups: modal message windows stacked over the game, made inside the popup container of the
// persistent scene (a PopupView). Each open window is one of the container's children, the last
// one in front; the count and the front popup pass over windows that are closing.
#include <optional>
#include <string_view>

#include "services/popup_window.h"
#include "services/translated_string.h"

namespace orvo {

namespace engine {
class Transform;
}  // namespace engine

class ITranslationService;
class PopupUkraine;

// The container the service makes its windows in.
class IPopupView {
 public:
  virtual ~IPopupView() = default;
  virtual engine::Transform& Transform() const = 0;
  virtual IPopupWindow& CreateExitGamePopup() = 0;
  virtual IPopupWindow& CreatePopup(const TranslatedString& title, const TranslatedString& message,
                                    const TranslatedString& buttonString) = 0;
  virtual PopupUkraine& CreateUkrainePopup() = 0;
};

class IPopupService {
 public:
  virtual ~IPopupService() = default;
  // Open windows, closing ones not counted.
  virtual int GetPopupCount() = 0;
  // A window with the exit-game texts whose OK button also quits the application.
  virtual IPopupWindow& CreateExitGamePopup() = 0;
  // The front-most open window. Throws std::out_of_range "There are no open popups." when none is.
  virtual IPopupWindow& GetFrontPopup() = 0;
  virtual void Initialize(IPopupView* view) = 0;
  // The container in use; null while there is none.
  virtual IPopupView* popupView() const = 0;
  // A window in front of every other; without a button text the OK button reads the translation
  // of "popup.okButton".
  virtual IPopupWindow& CreatePopup(const TranslatedString& titleLabel, const TranslatedString& translatedMessage,
                                    const std::optional<TranslatedString>& translatedOkButton) = 0;
  // The yellow-and-blue information window, titled with the translation of "ukraine popup".
  virtual PopupUkraine& CreateUkrainePopup() = 0;
};

class PopupService final : public IPopupService {
 public:
  static constexpr std::string_view OK_BUTTON_LABEL = "popup.okButton";
  static constexpr std::string_view EXIT_GAME_TITLE_LABEL = "popup.exitGame.title";
  static constexpr std::string_view EXIT_GAME_MESSAGE_LABEL = "popup.exitGame.message";
  static constexpr std::string_view EXIT_GAME_OK_BUTTON_LABEL = "popup.exitGame.okButton";
  static constexpr std::string_view UKRAINE_TITLE_LABEL = "ukraine popup";

  // Must outlive the service.
  explicit PopupService(ITranslationService& translationService);

  int GetPopupCount() override;
  IPopupWindow& CreateExitGamePopup() override;
  IPopupWindow& GetFrontPopup() override;
  // Null forgets the container (it went with its scene).
  void Initialize(IPopupView* view) override;
  IPopupWindow& CreatePopup(const TranslatedString& titleLabel, const TranslatedString& translatedMessage,
                            const std::optional<TranslatedString>& translatedOkButton) override;
  PopupUkraine& CreateUkrainePopup() override;

  IPopupView* popupView() const override { return popupView_; }

 private:
  // Throws std::logic_error when no container is there.
  IPopupView& View() const;

  ITranslationService& translationService_;
  IPopupView* popupView_ = nullptr;
};

}  // namespace orvo
