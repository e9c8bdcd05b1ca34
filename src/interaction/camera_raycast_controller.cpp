/*
 * Counts scenes opening and closing, and derives from the count whether the camera's ray caster is
 * enabled. Counting from before the opening until after the closing also covers the time a scene
 * spends loading and unloading.
 */
#include "interaction/camera_raycast_controller.h"

#include <string>

#include "framework/game_events.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pointer_input.h"

namespace orvo {

CameraRaycastController::CameraRaycastController(engine::GameObject& owner) : Component(owner) {}

CameraRaycastController::~CameraRaycastController() = default;

void CameraRaycastController::Awake() {
  raycaster_ = engine::Handle<engine::Physics2DRaycaster>(gameObject().GetComponent<engine::Physics2DRaycaster>());
  GameEvents& events = GameEvents::current();
  opened_ = events.BeforeSceneOpen.Add([this](const std::string&, SceneType) { Count(1); });
  closed_ = events.AfterSceneClosed.Add([this](const std::string&, SceneType) { Count(-1); });
}

void CameraRaycastController::OnDestroy() {
  GameEvents& events = GameEvents::current();
  events.BeforeSceneOpen.Remove(opened_);
  events.AfterSceneClosed.Remove(closed_);
}

void CameraRaycastController::Count(std::int32_t change) {
  blocked_ += change;
  // The count is kept even when there is no ray caster. A closing whose opening came before Awake
  // gives -1, which still leaves hits on.
  if (engine::Physics2DRaycaster* raycaster = raycaster_.Get()) raycaster->SetEnabled(blocked_ <= 0);
}

}  // namespace orvo
