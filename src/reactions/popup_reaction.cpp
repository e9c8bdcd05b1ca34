/*
 * Opens one of two popups through the interactable's popup service. The regular branch translates
 * its labels and then applies the closing flags to the new window. The other branch asks the
 * remote configuration and the stored preference before it creates anything, fills the window with
 * remote texts and finally stores that it was shown, which later runs read to decide whether to
 * show it again.
 */
#include "reactions/popup_reaction.h"

#include "framework/exceptions.h"
#include "interaction/interactable.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/online/remote_config.h"
#include "services/popup_service.h"
#include "services/popup_ukraine.h"
#include "services/translation_service.h"
#include "state/preferences_service.h"

namespace orvo {

namespace {

constexpr content::EnumName<PopupType> kPopupTypeNames[] = {
    {"Regular", PopupType::Regular},
    {"Ukraine", PopupType::Ukraine},
};

// The remote text as shown: no translation table holds it.
TranslatedString Remote(const online::RemoteConfig* config, std::string_view name) {
  const std::string key(name);
  const std::string text = config ? config->GetString(key, "") : std::string();
  return TranslatedString(key, text, engine::SystemLanguage::Unknown);
}

}  // namespace

std::span<const content::EnumName<PopupType>> PopupTypeNames() { return kPopupTypeNames; }

Promise<void> PopupReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  // Handled before the services below are looked up, so this popup does not need a translation
  // service. The reaction finishes even when ShowUkrainePopup decides to show nothing.
  if (popupType == PopupType::Ukraine) {
    ShowUkrainePopup(interactable);
    return FinishReaction(&interactable, collectionDescription, 0, {});
  }
  IPopupService* popups = interactable.PopupService();
  ITranslationService* translation = interactable.TranslationService();
  if (!popups || !translation)
    throw GameLogicException("PopupReaction on `" + SceneObjectPath(&interactable) +
                             "` needs the popup and translation services, which are not bound.");
  IPopupWindow& popup =
      popups->CreatePopup(translation->Translate(titleLabel), translation->Translate(messageLabel), std::nullopt);
  if (!canBeClosed) popup.DisableExiting();
  // The game closes it, so whether the player may does not matter.
  if (closeOnLostFocus) popup.OnReturnedFromPause([&popup] { popup.Close(true); });
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

void PopupReaction::ShowUkrainePopup(IInteractable& interactable) {
  const online::RemoteConfig* config = online::RemoteConfig::Current();
  // Comes before the scene object and service checks, so a missing configuration or a switch that
  // is off returns quietly where those would throw. The default of false makes an unset switch
  // count as off.
  if (!config || !config->GetBool(std::string(UKRAINE_POPUP_ENABLED), false)) return;
  engine::GameObject* object = interactable.SceneObject();
  IPopupService* popups = interactable.PopupService();
  if (!object || !popups)
    throw GameLogicException("PopupReaction on `" + SceneObjectPath(&interactable) +
                             "` needs its scene object and the popup service for the information popup.");
  engine::Engine& engine = object->engine();
  PreferencesService preferences(engine.preferences(), engine.application());
  // Already shown with the every-time switch off returns here; already shown with it on opens the
  // popup again. On a first showing the switch is not even read.
  if (preferences.GetWasUkrainePopupShown() && !config->GetBool(std::string(UKRAINE_POPUP_SHOW_EVERY_TIME), false))
    return;
  PopupUkraine& popup = popups->CreateUkrainePopup();
  popup.SetMessage1(Remote(config, UKRAINE_POPUP_MESSAGE1_TEXT));
  popup.SetMessage2(Remote(config, UKRAINE_POPUP_MESSAGE2_TEXT));
  popup.SetMessage3(Remote(config, UKRAINE_POPUP_MESSAGE3_TEXT));
  popup.SetMessage4(Remote(config, UKRAINE_POPUP_MESSAGE4_TEXT));
  popup.SetMessage4Link(Remote(config, UKRAINE_POPUP_MESSAGE4_URL).ToString());
  popup.SetButtonText(Remote(config, UKRAINE_POPUP_BUTTON_TEXT));
  // Stored last, after the popup exists and is filled: the early returns and the throw above leave
  // the mark unset, so a later run can still show it.
  preferences.SetWasUkrainePopupShown();
}

}  // namespace orvo
