#pragma once
// The popup container: the object of the persistent scene whose children are the open popup
// windows, made from its templates. Its mediator hands it to the popup service.
#include <string_view>

#include "content/references.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"
#include "services/popup_service.h"

namespace orvo {

class PopupWindowView;

class PopupView : public mediation::View, public IPopupView {
 public:
  using View::View;
  std::string_view TypeName() const override { return "PopupView"; }

  // --- authored ---
  // A template whose tree holds a PopupWindowView: every popup is a copy of it.
  content::TemplateRef popupTemplate;
  // The same for the information popup; its tree holds a PopupUkraine too.
  content::TemplateRef popupYellowBlueTemplate;

  // Injected by the mediator; null while not bound.
  ITranslationService* TranslationService = nullptr;

  // --- IPopupView ---
  engine::Transform& Transform() const override;
  IPopupWindow& CreateExitGamePopup() override;
  IPopupWindow& CreatePopup(const TranslatedString& title, const TranslatedString& message,
                            const TranslatedString& buttonString) override;
  PopupUkraine& CreateUkrainePopup() override;

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  // A copy of the template as the container's last child, and the window in it. Throws
  // std::logic_error when the template is missing or holds no window.
  PopupWindowView& MakeWindow(const content::TemplateRef& from, std::string_view field);
  TranslatedString Translate(std::string_view label) const;
};

class PopupMediator : public mediation::MediatorOf<PopupView> {
 public:
  void Inject(mediation::Injector& injector) override;
  // Hands the container to the popup service; takes it back when it goes.
  void OnRegister() override;

 private:
  IPopupService* popupService_ = nullptr;
};

}  // namespace orvo
