#pragma once
// The pager's icon in the game's interface. A click opens the pager scene (Game Settings'
// pagerScene, as a Pager, without the loader) while the icon is shown and no pager is open or
// opening, and the main menu is not open (no chapter is played there). The block-interactions reaction hides and shows it (DisablePagerIcon /
// EnablePagerIcon); the main menu opening shows it again.
#include <string_view>

#include "platform/engine/button.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class GameSettings;
class SceneController;

class PagerButtonView final : public mediation::View {
 public:
  explicit PagerButtonView(engine::GameObject& owner) : View(owner) {}
  std::string_view TypeName() const override { return "PagerButtonView"; }

  engine::Handle<engine::GameObject> pagerIcon;
  // The button that opens the pager; null: the icon's own, else the view's own object's.
  engine::Handle<engine::Button> button;
  // Null: GameSettings::Instance() and SceneController::Instance().
  const GameSettings* gameSettings = nullptr;
  SceneController* sceneController = nullptr;

  // What a click on the button does.
  void Click();

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::SubscriptionId buttonSubscription_ = 0;
};

class PagerButtonMediator final : public mediation::MediatorOf<PagerButtonView> {
 public:
  void OnRegister() override;
};

}  // namespace orvo
