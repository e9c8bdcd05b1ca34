/*
 * Answers questions about the player and the main camera by searching the loaded scenes at each
 * call, so no result is kept here. The walking test goes from the first active PlayerView through
 * its agent to that agent's area. The camera test goes from the controller through its wrapper to
 * the rig, and gives the caller an owned condition that watches that rig.
 */
#include "player/player_surroundings.h"

#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/navigation_agent.h"
#include "player/camera_rig_wrapper.h"
#include "player/is_enabled_when_camera_is_not_playing.h"
#include "player/main_camera_controller.h"
#include "player/player_view.h"

namespace orvo {

namespace {

// Goes through the loaded scenes in their order and passes over components that are inactive or
// disabled; null when no scene has an active one.
template <class T>
T* FirstActive(engine::Engine& engine) {
  for (const engine::Scene* scene : engine.scenes().loadedScenes())
    for (T* found : scene->FindComponents<T>(false))
      if (found->isActiveAndEnabled()) return found;
  return nullptr;
}

// The camera-free condition over a wrapper of its own, so that it outlives the controller's; once
// the rig is gone the camera plays nothing.
class MainCameraFree final : public IIsEnabled {
 public:
  MainCameraFree(camera2d::CameraRig2D& rig, std::function<void()> onChange)
      : camera_(rig), condition_(camera_, [onChange = std::move(onChange)](bool) {
          if (onChange) onChange();
        }) {}

  bool IsEnabledCheck() const override { return !camera_.rig() || condition_.IsEnabledCheck(); }
  engine::Event<bool>& OnEnableChanged() override { return condition_.OnEnableChanged(); }

 private:
  // Must stay declared before condition_, which is constructed from it: members are built in this
  // order and destroyed in reverse.
  CameraRigWrapper camera_;
  IsEnabledWhenCameraIsNotPlaying condition_;
};

}  // namespace

bool PlayerSurroundings::IsPlayer(const engine::GameObject& object) const {
  return object.GetComponentInParent<PlayerView>() != nullptr;
}

bool PlayerSurroundings::PlayerWalksOn(const navigation::NavigationArea& area) const {
  PlayerView* player = FirstActive<PlayerView>(engine_);
  const navigation::NavigationAgent* agent = player ? player->agent() : nullptr;
  // Areas are compared by address, so an equal but separate area does not count.
  return agent && agent->area() == &area;
}

std::unique_ptr<IIsEnabled> PlayerSurroundings::MainCameraIsFree(std::function<void()> onChange) {
  MainCameraController* controller = FirstActive<MainCameraController>(engine_);
  CameraRigWrapper* wrapper = controller ? controller->cameraWrapper() : nullptr;
  camera2d::CameraRig2D* rig = wrapper ? wrapper->rig() : nullptr;
  // Also reached when a controller exists but has no wrapper or rig; onChange is then dropped and
  // never called.
  if (!rig) return nullptr;
  return std::make_unique<MainCameraFree>(*rig, std::move(onChange));
}

}  // namespace orvo
