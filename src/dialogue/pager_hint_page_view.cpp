/*
 * Fills and shows the page of a single hint. Init does the work: it logs and reports the hint,
 * stores it, then sets text and picture, switching off the object of whichever the hint lacks.
 * Enable and Disable touch only the page object, so Init can run while the page is hidden.
 */
#include "dialogue/pager_hint_page_view.h"

#include "content/text.h"
#include "framework/event_data.h"
#include "framework/framework_events.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"
#include "scenes/hint.h"
#include "services/translation_service.h"

namespace orvo {

// This is the untranslated label; PagerView translates it when the page becomes current.
std::string PagerHintPageView::Title() const { return currentHint ? currentHint->title : std::string(); }

void PagerHintPageView::Enable() {
  if (engine::GameObject* page = hintPage.Get()) page->SetActive(true);
}

void PagerHintPageView::Disable() {
  if (engine::GameObject* page = hintPage.Get()) page->SetActive(false);
}

void PagerHintPageView::Init(const Hint* hint) {
  log::Info(hint ? "Showing the hint `" + hint->name() + "`." : std::string("Showing no hint."));
  // A null hint is reported too, with an empty name, so listeners must expect a null pointer.
  if (mediation::Dispatcher* dispatcher = dispatcher_.Get())
    dispatcher->Dispatch(FrameworkEvents::USER_OPENED_HINT,
                         UserOpenedHintEventData{hint, hint ? hint->name() : std::string()});
  currentHint = hint;
  if (engine::RichText* label = text.Get()) {
    const bool showText = hint && !content::IsBlank(hint->hintText);
    label->gameObject().SetActive(showText);
    if (showText)
      label->text = Translation ? Translation->Translate(hint->hintText).ToString() : hint->hintText;
  }
  if (engine::Image* picture = image.Get()) {
    const bool showImage = hint && !hint->hintImage.empty();
    picture->gameObject().SetActive(showImage);
    // With no picture the old sprite stays set, but its object is inactive.
    if (showImage) picture->sprite = hint->hintImage.path;
  }
}

void PagerHintPageMediator::Inject(mediation::Injector& injector) {
  InjectInto(view().Translation, injector.Find<ITranslationService>());
}

void PagerHintPageMediator::OnRegister() { view().SetDispatcher(dispatcher().link()); }

}  // namespace orvo
