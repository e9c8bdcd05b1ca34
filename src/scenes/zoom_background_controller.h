#pragma once
// The background of a close-up: a press or a click on it (outside the objects of interest) closes
// the close-up, when its author allows it (clickToClose) and nothing blocks the way out. It turns
// the pointer's screen point into a world point through the main camera and raises
// OnBackgroundClicked with its kind, on which the scene controller closes the scene of that kind.
// Both a press and the click that follows it are told, so each raises the event; the controller
// closes on the first and ignores the second.
//
// DisableZoomExit and DisableZoomExitKeepIcon each add a block, EnableZoomExit and
// EnableZoomExitKeepIcon each take one away; their ids are not looked at. Its kind is also what the
// scene-kind detection reads.
#include <optional>
#include <string_view>

#include "framework/blockable.h"
#include "framework/event_types.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/pointer_input.h"
#include "platform/mediation/subscription_set.h"
#include "scenes/scene_kind.h"

namespace orvo {

class ZoomBackgroundController final : public engine::Component,
                                       public ISceneKindDeclaration,
                                       public engine::IPointerDownHandler,
                                       public engine::IPointerClickHandler {
 public:
  explicit ZoomBackgroundController(engine::GameObject& owner);
  ~ZoomBackgroundController() override;
  std::string_view TypeName() const override { return "ZoomBackgroundController"; }

  SceneType sceneType = SceneType::Zoom;
  bool clickToClose = false;

  // Made when the component wakes, named after its kind.
  Blockable& suspendState() { return *suspendState_; }

  SceneKindRule KindRule() const override { return SceneKindRule::ZoomBackground; }
  SceneType DeclaredSceneType() const override { return sceneType; }

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerClick(const engine::PointerEventData& data) override;
  // A click asked for without a pointer: at the last point the pointer pressed here.
  void OnClick();
  // Closes the close-up from this screen point when allowed.
  void HandleClick(engine::Vector2 screenPosition);

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  std::optional<Blockable> suspendState_;
  engine::Vector2 lastPointer_;
  mediation::SubscriptionSet subscriptions_;
};

}  // namespace orvo
