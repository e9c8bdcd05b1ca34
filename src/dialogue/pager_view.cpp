/*
 * Runs the pager: it stops game time while open, keeps one current page and routes the buttons to
 * it. Picking a hint takes two steps. LoadHintAndThenShowIt selects the slot and starts its
 * loading animation; when the slot later raises onLoaded, HintLoaded fills the hint page and
 * switches to it. Start makes the subscriptions, and OnDestroy removes them and restores the time
 * scale.
 */
#include "dialogue/pager_view.h"

#include <utility>

#include "dialogue/pager_hint_message_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"
#include "services/translation_service.h"

namespace orvo {

void PagerView::OnClick(engine::Handle<engine::Button>& button, std::function<void()> action) {
  // The handle is stored beside the id, so OnDestroy can skip a button that has gone before the
  // pager.
  if (engine::Button* b = button.Get()) buttonSubscriptions_.push_back({button, b->onClick.Add(std::move(action))});
}

void PagerView::Start() {
  // Must be read before the scale is set to 0, or closing the pager would leave the game stopped.
  originalTimeScale = engine().time().timeScale;
  engine().SetTimeScale(0);
  started_ = true;
  if (PagerHintPageView* hintPage = hintPageView.Get()) {
    hintPage->SetEnabled(false);
    hintPage->Disable();
  }
  SetCurrentPage(mainPageView.Get());
  if (PagerMainPageView* mainPage = mainPageView.Get()) {
    for (int i = 0; i < static_cast<int>(mainPage->pagerHintMessageViews.size()); ++i) {
      engine::Handle<PagerHintMessageView>& handle = mainPage->pagerHintMessageViews[static_cast<std::size_t>(i)];
      PagerHintMessageView* slot = handle.Get();
      if (!slot) continue;
      loadedSubscriptions_.emplace_back(handle, slot->onLoaded.Add([this](PagerHintMessageView& v) { HintLoaded(v); }));
      // onClicked carries no argument, so the slot's index is captured by value; onLoaded passes
      // the slot itself.
      clickSubscriptions_.emplace_back(handle, slot->onClicked.Add([this, i] { OnClickMessage(i); }));
    }
  }
  OnClick(upButton, [this] { MoveUp(); });
  OnClick(downButton, [this] { MoveDown(); });
  OnClick(forwardButton, [this] { MoveForward(); });
  OnClick(backButton, [this] { MoveBack(); });
}

void PagerView::OnDestroy() {
  for (auto& [handle, id] : loadedSubscriptions_)
    if (PagerHintMessageView* slot = handle.Get()) slot->onLoaded.Remove(id);
  for (auto& [handle, id] : clickSubscriptions_)
    if (PagerHintMessageView* slot = handle.Get()) slot->onClicked.Remove(id);
  for (Subscription& s : buttonSubscriptions_)
    if (engine::Button* b = s.button.Get()) b->onClick.Remove(s.id);
  // A pager destroyed before Start has saved no scale, so it must not write one back.
  if (started_) engine().SetTimeScale(originalTimeScale);
}

void PagerView::SetCurrentPage(IPagerView* view) {
  // The old page is hidden before the new one is shown; a null view leaves no page current and the
  // title as it was.
  if (currentPage) currentPage->Disable();
  currentPage = view;
  if (!view) return;
  if (engine::RichText* label = title.Get())
    label->text = Translation ? Translation->Translate(view->Title()).ToString() : view->Title();
  view->Enable();
}

void PagerView::MoveUp() {
  if (currentPage) currentPage->MoveUp();
}

void PagerView::MoveDown() {
  if (currentPage) currentPage->MoveDown();
}

void PagerView::MoveForward() {
  // Forward works only from the list and back only from the hint page; elsewhere both do nothing.
  if (currentPage && currentPage == mainPageView.Get()) LoadCurrentHintAndThenShowIt();
}

void PagerView::MoveBack() {
  if (currentPage && currentPage == hintPageView.Get()) SetCurrentPage(mainPageView.Get());
}

void PagerView::OnClickMessage(int messageIndex) { LoadHintAndThenShowIt(messageIndex); }

void PagerView::LoadCurrentHintAndThenShowIt() {
  PagerMainPageView* mainPage = mainPageView.Get();
  if (mainPage && mainPage->AnyHintsAvailable())
    LoadHintAndThenShowIt(mainPage->currentlySelectedIndex);
  else
    log::Info("No hints available, will not load anything.");
}

void PagerView::LoadHintAndThenShowIt(int hintIndex) {
  PagerMainPageView* mainPage = mainPageView.Get();
  // Clicks on slots from the first one without a hint onwards are refused here, as are clicks
  // while another page is current.
  if (!mainPage || currentPage != mainPage || !mainPage->IsHintIndexAllowed(hintIndex)) return;
  // Selecting deselects the other slots, which clears their loading flag, so picking another slot
  // abandons the one still loading. This has to come before StartLoading.
  mainPage->SelectIndex(hintIndex);
  if (PagerHintMessageView* slot = mainPage->Slot(mainPage->currentlySelectedIndex)) slot->StartLoading();
}

void PagerView::HintLoaded(PagerHintMessageView& view) {
  // Only the list's slots report, and only while the list is shown: a slot left in its received
  // state outside the list page must not open the hint again.
  PagerHintPageView* hintPage = hintPageView.Get();
  if (!hintPage || currentPage != mainPageView.Get()) return;
  // Init must come first, because SetCurrentPage reads the title from the hint it stores. After
  // the switch, further reports from the slot fail the test above.
  hintPage->Init(view.hint);
  SetCurrentPage(hintPage);
}

void PagerMediator::Inject(mediation::Injector& injector) {
  InjectInto(view().Translation, injector.Find<ITranslationService>());
}

}  // namespace orvo
