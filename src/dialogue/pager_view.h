#pragma once
// The pager scene's view: two pages (the list of hints and one hint), the title bar, and the
// controls that move the selection, pick a hint and go back. While the pager scene is open the
// game's time stands still; it gets back the time scale it had when the pager opened whatever
// closes the scene.
#include <string_view>
#include <vector>

#include "dialogue/pager_hint_page_view.h"
#include "dialogue/pager_main_page_view.h"
#include "platform/engine/button.h"
#include "platform/engine/handle.h"
#include "platform/engine/rich_text.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"
#include "scenes/scene_kind.h"

namespace orvo {

class ITranslationService;
class PagerHintMessageView;

class PagerView final : public mediation::View, public ISceneKindDeclaration {
 public:
  explicit PagerView(engine::GameObject& owner) : View(owner) {}
  std::string_view TypeName() const override { return "PagerView"; }
  SceneKindRule KindRule() const override { return SceneKindRule::Pager; }

  // Injected by the mediator (a test may set it).
  ITranslationService* Translation = nullptr;
  engine::Handle<PagerMainPageView> mainPageView;
  engine::Handle<PagerHintPageView> hintPageView;
  engine::Handle<engine::RichText> title;
  // The on-screen controls; any may be left out.
  engine::Handle<engine::Button> upButton;
  engine::Handle<engine::Button> downButton;
  engine::Handle<engine::Button> forwardButton;
  engine::Handle<engine::Button> backButton;

  IPagerView* currentPage = nullptr;
  float originalTimeScale = 1;

  void MoveUp();
  void MoveDown();
  void MoveForward();
  void MoveBack();
  void OnClickMessage(int messageIndex);
  void SetCurrentPage(IPagerView* view);
  void LoadCurrentHintAndThenShowIt();
  void LoadHintAndThenShowIt(int hintIndex);
  void HintLoaded(PagerHintMessageView& view);

 protected:
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  struct Subscription {
    engine::Handle<engine::Button> button;
    engine::SubscriptionId id;
  };
  void OnClick(engine::Handle<engine::Button>& button, std::function<void()> action);

  bool started_ = false;
  std::vector<Subscription> buttonSubscriptions_;
  std::vector<std::pair<engine::Handle<PagerHintMessageView>, engine::SubscriptionId>> loadedSubscriptions_;
  std::vector<std::pair<engine::Handle<PagerHintMessageView>, engine::SubscriptionId>> clickSubscriptions_;
};

class PagerMediator final : public mediation::MediatorOf<PagerView> {
 public:
  void Inject(mediation::Injector& injector) override;
};

}  // namespace orvo
