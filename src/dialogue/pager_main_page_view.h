#pragma once
// The pager's list page: the active hints of the current chapter in its slots, one selected.
//
// Its mediator fills the list when the page starts: the current chapter's hints, in the chapter's
// order, that are active for the game state's variables ("Current chapter is null." while no
// chapter is played). Hints beyond the slots are not shown. Moving the selection wraps over the
// slots that are shown.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/pager_hint_message_view.h"
#include "dialogue/pager_page.h"
#include "platform/engine/handle.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class Hint;
class IGameStateService;
class Variables;

class PagerMainPageView final : public mediation::View, public IPagerView {
 public:
  explicit PagerMainPageView(engine::GameObject& owner) : View(owner) {}
  std::string_view TypeName() const override { return "PagerMainPageView"; }

  std::vector<engine::Handle<PagerHintMessageView>> pagerHintMessageViews;
  engine::Handle<engine::GameObject> hintsPage;
  std::string title;
  int currentlySelectedIndex = 0;
  std::vector<const Hint*> hints;

  std::string Title() const override { return title; }
  void MoveUp() override;
  void MoveDown() override;
  void Disable() override;
  void Enable() override;

  void InitializeSubViews(std::vector<const Hint*> shown);
  void SelectFirstHint();
  void SelectIndex(int hintIndex);
  void UpdateSelectedIndex();
  bool IsHintIndexAllowed(int hintIndex) const;
  bool AnyHintsAvailable() const { return !hints.empty(); }
  PagerHintMessageView* Slot(int index) const;

  // Raised when the page starts; the mediator fills the list then.
  engine::Event<> started;

 protected:
  void Start() override { started(); }
  bool WantsUpdate() const override { return false; }
};

class PagerMainPageMediator final : public mediation::MediatorOf<PagerMainPageView> {
 public:
  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;

  static std::vector<const Hint*> FetchActiveHints(const std::vector<const Hint*>& currentChapterHints,
                                                   const Variables& globalVariables,
                                                   const Variables& currentStoryVariables);
  // Fills the list from the game state and selects the first slot.
  void FillList();

 private:
  std::shared_ptr<IGameStateService> gameState_;
};

}  // namespace orvo
