/*
 * Turns presses and clicks on a close-up's background into OnBackgroundClicked events, unless
 * closing is switched off or blocked. Awake creates the block state and ties it to the zoom-exit
 * events; the pointer handlers and OnClick all end in HandleClick, which makes the checks and the
 * conversion to world coordinates.
 */
#include "scenes/zoom_background_controller.h"

#include <string>

#include "framework/game_events.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/main_camera.h"

namespace orvo {

ZoomBackgroundController::ZoomBackgroundController(engine::GameObject& owner) : Component(owner) {}

ZoomBackgroundController::~ZoomBackgroundController() = default;

void ZoomBackgroundController::Awake() {
  // Made before the subscriptions, because their handlers dereference it without a check.
  suspendState_.emplace("ZoomBackgroundController. scene type " + SceneTypeName(sceneType));
  GameEvents& events = GameEvents::current();
  subscriptions_.Subscribe(events.DisableZoomExit, [this](const std::optional<std::string>&) { suspendState_->Block(); });
  subscriptions_.Subscribe(events.EnableZoomExit, [this](const std::optional<std::string>&) { suspendState_->Unblock(); });
  subscriptions_.Subscribe(events.DisableZoomExitKeepIcon, [this] { suspendState_->Block(); });
  subscriptions_.Subscribe(events.EnableZoomExitKeepIcon, [this] { suspendState_->Unblock(); });
}

void ZoomBackgroundController::OnDestroy() { subscriptions_.RemoveAll(); }

void ZoomBackgroundController::OnPointerDown(const engine::PointerEventData& data) {
  // Remembered even when HandleClick then refuses the click, so a later OnClick uses the newest
  // point.
  lastPointer_ = data.screenPosition;
  HandleClick(data.screenPosition);
}

void ZoomBackgroundController::OnPointerClick(const engine::PointerEventData& data) {
  lastPointer_ = data.screenPosition;
  HandleClick(data.screenPosition);
}

void ZoomBackgroundController::OnClick() { HandleClick(lastPointer_); }

void ZoomBackgroundController::HandleClick(engine::Vector2 screenPosition) {
  // suspendState_ is empty until Awake has run, so an earlier click is dropped here instead of
  // reading an empty optional.
  if (!clickToClose || !suspendState_ || !suspendState_->IsUnblocked()) return;
  engine::Vector2 world;
  engine::Camera* camera = engine::FindMainCamera(engine());
  // The first camera found stands in when no main camera exists.
  if (!camera) camera = engine::FindFirstCamera(engine());
  if (camera) world = engine::ScreenToWorld(*camera, screenPosition, engine().application().screen());
  GameEvents::current().OnBackgroundClickedEvent(sceneType, {world.x, world.y, 0});
}

}  // namespace orvo
