/*
 * Keeps the listener's object on the main camera by way of a late frame hook. The hook runs
 * FollowCamera, which reuses the camera it found before and searches the scenes only when that one
 * is gone or off.
 */
#include "audio/audio_listener_view.h"

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

namespace orvo {

namespace {

engine::Camera* MainCameraIn(const engine::Scene& scene) {
  for (engine::Camera* camera : scene.FindComponents<engine::Camera>(false))
    if (camera->isActiveAndEnabled() && camera->gameObject().name() == AudioListenerMediator::MAIN_CAMERA)
      return camera;
  return nullptr;
}

}  // namespace

engine::Camera* AudioListenerMediator::FindMainCamera(engine::Engine& engine) {
  for (const engine::Scene* scene : engine.scenes().loadedScenes())
    if (engine::Camera* camera = MainCameraIn(*scene)) return camera;
  return MainCameraIn(engine.scenes().keepAliveScene());
}

void AudioListenerMediator::OnRegister() {
  engine::Engine& engine = view().engine();
  // The hook captures this mediator, so its removal is tied to the subscriptions; left in place,
  // it would call into a destroyed object.
  const engine::SubscriptionId hook =
      engine.AddFrameHook(engine::FramePhase::LateUpdate, [this](const engine::Time&) { FollowCamera(); });
  subscriptions.OnRemoveAll([&engine, hook] { engine.RemoveFrameHook(hook); });
}

void AudioListenerMediator::FollowCamera() {
  engine::Camera* camera = camera_.Get();
  if (!camera || !camera->isActiveAndEnabled()) {
    camera = FindMainCamera(view().engine());
    camera_ = camera ? engine::MakeHandle(*camera) : engine::Handle<engine::Camera>();
  }
  // With no camera to follow, the listener stays where it last was.
  if (!camera) return;
  const engine::Vector3 at = camera->transform().position();
  view().transform().SetPosition({at.x, at.y, 0});
}

}  // namespace orvo
