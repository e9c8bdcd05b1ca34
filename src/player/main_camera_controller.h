#pragma once
// Parks the main camera while a close-up is open. It sits on the main camera's rig. The first
// close-up to open (Zoom, InnerZoom or InventoryZoom) freezes following (a smoothness of 100) and
// sends the camera over 0.5 s to the CameraStopPoint among the rig's children, to stay there; the
// last to close stops that and gives back the smoothness in force before. Close-ups opened on top
// of one another only count.
//
// While it lives, the developer console's "CameraPosition" logs where the main camera is.
#include <memory>
#include <string>
#include <string_view>

#include "framework/blockable.h"
#include "framework/event_types.h"
#include "platform/engine/component.h"
#include "platform/mediation/subscription_set.h"
#include "player/camera_rig_wrapper.h"

namespace orvo {

class MainCameraController final : public engine::Component {
 public:
  static constexpr float kParkedSmoothness = 100;
  static constexpr float kParkTime = 0.5f;
  static constexpr const char* kPositionCommand = "CameraPosition";

  explicit MainCameraController(engine::GameObject& owner);
  ~MainCameraController() override;
  std::string_view TypeName() const override { return "MainCameraController"; }

  Blockable blocked{"mainCameraController"};
  float originalHorizontalCameraSmoothness = 0.15f;
  float originalVerticalCameraSmoothness = 0.15f;

  // The wrapper over the rig; OrvoEngineException "Camera wrapper can not be null when getting
  // camera." when the object has no rig.
  ICamera& Camera();
  CameraRigWrapper* cameraWrapper() const { return cameraWrapper_.get(); }

  void SuspendCameraMovement(const std::string& sceneName, SceneType sceneType);
  void UnSuspendCameraMovement(const std::string& scenePath, SceneType sceneType);
  // "Camera position: (x, y), following." (or ", parked." while a close-up is open).
  std::string DescribePosition() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  std::unique_ptr<CameraRigWrapper> cameraWrapper_;
  mediation::SubscriptionSet subscriptions_;
};

}  // namespace orvo
