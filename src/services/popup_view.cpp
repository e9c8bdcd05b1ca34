/*
 * Makes popup windows from authored templates and hands their container to the popup service. Each
 * Create method goes through MakeWindow, which copies a template under the container, and then
 * through the window's Initialize, which fills in the translated texts. The mediator gives the
 * view its translation service and, on registering, tells the popup service which container to use
 * until that container goes.
 */
#include "services/popup_view.h"

#include <stdexcept>
#include <string>

#include "content/scene_loader.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/mediation/injector.h"
#include "services/popup_ukraine.h"
#include "services/popup_window_view.h"
#include "services/translation_service.h"

namespace orvo {

engine::Transform& PopupView::Transform() const { return transform(); }

TranslatedString PopupView::Translate(std::string_view label) const {
  const std::string text(label);
  // With no translation service the label stands in as the text, in an Unknown language, so a
  // popup can still be made while the view is unbound.
  if (!TranslationService) return TranslatedString(text, text, engine::SystemLanguage::Unknown);
  return TranslationService->Translate(text);
}

PopupWindowView& PopupView::MakeWindow(const content::TemplateRef& from, std::string_view field) {
  if (from.empty())
    throw std::logic_error("The popup container `" + gameObject().Path() + "` names no `" + std::string(field) + "`");
  auto* loader = dynamic_cast<content::SceneLoader*>(engine().scenes().builder());
  if (!loader) throw std::logic_error("Popups are made from templates, which need the content scene loader");
  engine::GameObject& made = loader->Instantiate(from, *gameObject().scene(), &gameObject());
  PopupWindowView* window = made.GetComponentInChildren<PopupWindowView>();
  if (!window) {
    // The copy is already a child of the container, so it has to go before the throw or a
    // windowless object would stay there.
    made.Destroy();
    throw std::logic_error("The popup template `" + from.path + "` holds no PopupWindowView");
  }
  return *window;
}

IPopupWindow& PopupView::CreatePopup(const TranslatedString& title, const TranslatedString& message,
                                     const TranslatedString& buttonString) {
  PopupWindowView& window = MakeWindow(popupTemplate, "popupTemplate");
  window.Initialize(title, message, buttonString);
  return window;
}

IPopupWindow& PopupView::CreateExitGamePopup() {
  PopupWindowView& window = MakeWindow(popupTemplate, "popupTemplate");
  window.Initialize(Translate(PopupService::EXIT_GAME_TITLE_LABEL), Translate(PopupService::EXIT_GAME_MESSAGE_LABEL),
                    Translate(PopupService::EXIT_GAME_OK_BUTTON_LABEL));
  // The handler holds the application and not the window, so it doesn't depend on the window still
  // being there.
  window.OnOkClicked([&application = engine().application()] { application.Quit(); });
  return window;
}

PopupUkraine& PopupView::CreateUkrainePopup() {
  PopupWindowView& window = MakeWindow(popupYellowBlueTemplate, "popupYellowBlueTemplate");
  // The window is the container's last child or inside it; so is the information popup.
  engine::GameObject& made = *gameObject().children().back();
  // Found before Initialize runs, so a template without the information popup fails before
  // POPUP_OPENED is dispatched.
  PopupUkraine* popup = made.GetComponentInChildren<PopupUkraine>();
  if (!popup) {
    made.Destroy();
    throw std::logic_error("The popup template `" + popupYellowBlueTemplate.path + "` holds no PopupUkraine");
  }
  window.Initialize(Translate(PopupService::UKRAINE_TITLE_LABEL));
  return *popup;
}

void PopupMediator::Inject(mediation::Injector& injector) {
  popupService_ = &injector.Get<IPopupService>();
  InjectInto(view().TranslationService, injector.Find<ITranslationService>());
}

void PopupMediator::OnRegister() {
  popupService_->Initialize(&view());
  subscriptions.OnRemoveAll([service = popupService_, container = static_cast<IPopupView*>(&view())] {
    // Another container may have been handed over in the meantime; only if the service still holds
    // this one is it cleared.
    if (service->popupView() == container) service->Initialize(nullptr);
  });
}

}  // namespace orvo
