/*
 * Keeps the list of hints in step with a fixed row of slots and moves one selection through them.
 * On the view's start event the mediator filters the chapter's hints, hands them to
 * InitializeSubViews and selects the first slot. Later moves change currentlySelectedIndex and
 * then call UpdateSelectedIndex, which brings the index into range and updates the slots to match.
 */
#include "dialogue/pager_main_page_view.h"

#include <algorithm>
#include <utility>

#include "framework/exceptions.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"
#include "scenes/chapter.h"
#include "scenes/hint.h"
#include "state/game_state_service.h"

namespace orvo {

// Gives null both for an index outside the row and for a handle that resolves to nothing, so
// callers test just the pointer.
PagerHintMessageView* PagerMainPageView::Slot(int index) const {
  if (index < 0 || index >= static_cast<int>(pagerHintMessageViews.size())) return nullptr;
  return pagerHintMessageViews[static_cast<std::size_t>(index)].Get();
}

void PagerMainPageView::MoveUp() {
  --currentlySelectedIndex;
  UpdateSelectedIndex();
}

void PagerMainPageView::MoveDown() {
  ++currentlySelectedIndex;
  UpdateSelectedIndex();
}

void PagerMainPageView::Enable() {
  if (engine::GameObject* page = hintsPage.Get()) page->SetActive(true);
}

void PagerMainPageView::Disable() {
  if (engine::GameObject* page = hintsPage.Get()) page->SetActive(false);
}

void PagerMainPageView::InitializeSubViews(std::vector<const Hint*> shown) {
  hints = std::move(shown);
  for (int i = 0; i < static_cast<int>(pagerHintMessageViews.size()); ++i) {
    PagerHintMessageView* slot = Slot(i);
    if (!slot) continue;
    const bool used = i < static_cast<int>(hints.size());
    // This flag is also what UpdateSelectedIndex counts, so the surplus slots drop out of the
    // wrapping.
    slot->gameObject().SetActive(used);
    if (used) slot->Init(hints[static_cast<std::size_t>(i)]);
  }
}

void PagerMainPageView::SelectFirstHint() {
  // The index is not set here; it matches because it starts at 0.
  if (PagerHintMessageView* first = Slot(0)) first->Select();
}

void PagerMainPageView::SelectIndex(int hintIndex) {
  currentlySelectedIndex = hintIndex;
  UpdateSelectedIndex();
}

void PagerMainPageView::UpdateSelectedIndex() {
  int shown = 0;
  // Counts each slot's own flag, not its state in the hierarchy, so the number stays right while
  // the whole page is hidden.
  for (const auto& handle : pagerHintMessageViews)
    if (const PagerHintMessageView* slot = handle.Get(); slot && slot->gameObject().activeSelf()) ++shown;
  // With 3 slots shown, moving up from 0 gives -1 and wraps to 2, and moving down from 2 gives 3 %
  // 3 = 0. With none shown the remainder is skipped, as it would divide by zero.
  if (currentlySelectedIndex < 0)
    currentlySelectedIndex = shown - 1;
  else if (shown > 0)
    currentlySelectedIndex %= shown;
  for (int i = 0; i < static_cast<int>(pagerHintMessageViews.size()); ++i) {
    PagerHintMessageView* slot = Slot(i);
    if (!slot) continue;
    if (i == currentlySelectedIndex)
      slot->Select();
    else
      slot->Deselect();
  }
}

bool PagerMainPageView::IsHintIndexAllowed(int hintIndex) const {
  if (hintIndex < 0) return false;
  const int count = static_cast<int>(pagerHintMessageViews.size());
  for (int i = 0; i < count; ++i) {
    const PagerHintMessageView* slot = Slot(i);
    // The first slot without a hint ends the usable range: with hints in slots 0 to 2 of 5, the
    // loop stops at i = 3 and allows 0, 1 and 2.
    if (!slot || !slot->HasHint()) return hintIndex < i;
  }
  return hintIndex < count;
}

void PagerMainPageMediator::Inject(mediation::Injector& injector) {
  gameState_ = injector.GetShared<IGameStateService>();
}

void PagerMainPageMediator::OnRegister() {
  // Filling waits for the start event, so registering the mediator does not yet need a current
  // chapter.
  subscriptions.Subscribe(view().started, [this] { FillList(); });
}

std::vector<const Hint*> PagerMainPageMediator::FetchActiveHints(const std::vector<const Hint*>& currentChapterHints,
                                                                 const Variables& globalVariables,
                                                                 const Variables& currentStoryVariables) {
  std::vector<const Hint*> active;
  // Null entries are dropped here, which lets FillList read each title without a check.
  for (const Hint* hint : currentChapterHints)
    if (hint && hint->IsActive(globalVariables, currentStoryVariables)) active.push_back(hint);
  return active;
}

void PagerMainPageMediator::FillList() {
  const Chapter* chapter = gameState_ ? gameState_->CurrentChapter() : nullptr;
  if (!chapter) throw GameLogicException("Current chapter is null.");
  std::vector<const Hint*> active =
      FetchActiveHints(chapter->hints, gameState_->GlobalVariables(), gameState_->CurrentStoryVariables());
  std::string titles;
  for (const Hint* hint : active) titles += (titles.empty() ? "" : ", ") + hint->title;
  log::Info("Hints " + (active.empty() ? std::string("<no hints>") : titles));
  // The vector is moved away, so the titles for the log have to be gathered before this call.
  view().InitializeSubViews(std::move(active));
  view().SelectFirstHint();
}

}  // namespace orvo
