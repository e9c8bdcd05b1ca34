#pragma once
// The return icon of a close-up: pressing it leaves the close-up. Its animator shows and hides it
// by the bool "showReturnIcon". Game Settings' overrideDefaultReturnFromIcon, when set, replaces
// the authored picture of every return icon.
//
// The mediator counts what blocks the icon: a running conversation, DisableZoomExit, and
// DisableInteractables of the icon's own scene each add one; their partners take one away. While
// anything blocks, a click does nothing; the conversation and the zoom-exit switches also hide the
// icon (while its object is active), the interactables switch leaves its look alone.
#include <optional>
#include <string_view>

#include "framework/blockable.h"
#include "platform/engine/animator.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/pointer_input.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class GameSettings;

class ReturnFromZoomIconView final : public mediation::View, public engine::IPointerClickHandler {
 public:
  explicit ReturnFromZoomIconView(engine::GameObject& owner);
  std::string_view TypeName() const override { return "ReturnFromZoomIconView"; }

  // Null: GameSettings::Instance().
  const GameSettings* gameSettings = nullptr;

  engine::Animator* animator() const { return animator_.Get(); }
  const int showReturnIcon = engine::Animator::StringToHash("showReturnIcon");
  engine::Event<> onPointerClick;
  // The screen point of the last click on the icon.
  engine::Vector2 lastPointerPosition() const { return lastPointer_; }

  void Show();
  void Hide();
  void OnPointerClick(const engine::PointerEventData& data) override;

 protected:
  void Awake() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Handle<engine::Animator> animator_;
  engine::Vector2 lastPointer_;
};

class ReturnFromZoomIconMediator final : public mediation::MediatorOf<ReturnFromZoomIconView> {
 public:
  void OnRegister() override;

  Blockable& suspendState();

  void ViewOnPointerClick();
  // Shows the icon when nothing blocks it, hides it otherwise; only while its object is active.
  void UpdateState();

 private:
  bool InOwnScene(const engine::Scene& scene) const;

  std::optional<Blockable> suspendState_;
};

}  // namespace orvo
