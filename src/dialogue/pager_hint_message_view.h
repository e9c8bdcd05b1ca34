#pragma once
// One slot of the pager's list: the title of a hint, selected or not, and the "receiving"
// animation that plays before the hint is shown.
//
// The slot's animator is authored with the float "loadingAnimationMultiplier", the bools
// "selected" and "loading", and a state "Loaded" on layer 0; its receiving clip lasts
// LoadingAnimationTime seconds at speed 1, which the multiplier stretches to the settings'
// hintLoadTimeSeconds. The pager stops game time, so the animator plays on unscaled time. In
// every frame the animator is in "Loaded", the slot raises onLoaded.
#include <string_view>

#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/rich_text.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class GameSettings;
class Hint;
class ITranslationService;

class PagerHintMessageView final : public mediation::View {
 public:
  explicit PagerHintMessageView(engine::GameObject& owner) : View(owner) {}
  std::string_view TypeName() const override { return "PagerHintMessageView"; }

  static constexpr float LoadingAnimationTime = 10;

  // Injected by the mediator (a test may set it).
  ITranslationService* TranslationService = nullptr;
  // Null: GameSettings::Instance().
  const GameSettings* gameSettings = nullptr;

  engine::Handle<engine::RichText> title;
  // Null: the slot's own.
  engine::Handle<engine::Animator> animator;
  // Clicking it picks the slot; null: the slot's own button, if it has one.
  engine::Handle<engine::Button> button;

  bool isSelected = false;
  const Hint* hint = nullptr;
  engine::Event<PagerHintMessageView&> onLoaded;
  engine::Event<> onClicked;

  // Stores the hint and shows its translated title.
  void Init(const Hint* shown);
  void Select();
  void Deselect();
  void StartLoading();
  bool HasHint() const { return hint != nullptr; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  engine::Animator* Animator() const { return animator.Get(); }

  engine::SubscriptionId clickSubscription_ = 0;
};

class PagerHintMessageMediator final : public mediation::MediatorOf<PagerHintMessageView> {
 public:
  void Inject(mediation::Injector& injector) override;
};

}  // namespace orvo
