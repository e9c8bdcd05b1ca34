/*
 * Stages one dialogue page over time. StartReaction drives the rest: the camera moves at once, the
 * routine waits, and the voice-over and window follow only if the page is still open. Window, view
 * and camera are reached through handles looked up at each use, so a step that finds its object
 * gone does nothing.
 */
#include "dialogue/window_to_display_object.h"

#include <utility>

#include "audio/sfx_manager_orvo.h"
#include "content/audio_records.h"
#include "dialogue/conversation_window_view.h"
#include "platform/camera2d/camera_rig2d.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/main_camera.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "platform/skeletal/skeleton_components.h"

namespace orvo {

// Null stands for both no main camera and a main camera without a rig, so callers need a single
// check.
camera2d::CameraRig2D* FindMainCameraRig(engine::Engine& engine) {
  const engine::Camera* camera = engine::FindMainCamera(engine);
  return camera ? camera->gameObject().GetComponent<camera2d::CameraRig2D>() : nullptr;
}

ConversationWindowView* WindowToDisplayObject::View() const {
  const engine::GameObject* window = windowToDisplay.Get();
  return window ? window->GetComponentInChildren<ConversationWindowView>(true) : nullptr;
}

namespace {

void SetAlpha(skeletal::SkeletonGraphic* graphic, float alpha) {
  if (graphic) graphic->color.a = alpha;
}

void SetEnabled(engine::Component* component, bool enabled) {
  if (component) component->SetEnabled(enabled);
}

}  // namespace

void WindowToDisplayObject::Show() {
  ConversationWindowView* view = View();
  if (!view) return;
  // Only the avatar kind in use is switched on; the other keeps the state Hide left it in.
  if (view->avatarType == CharacterAvatarType::SkeletalAnimation)
    SetAlpha(view->skeletonGraphic.Get(), 1);
  else
    SetEnabled(view->characterSprite.Get(), true);
  for (const auto* object : {&view->clickCatchPanel, &view->clickCatcher, &view->conversationContainer,
                             &view->conversationBox})
    ConversationWindowView::SetImagesEnabled(*object, true);
  SetEnabled(view->text.Get(), true);
}

void WindowToDisplayObject::Hide() {
  ConversationWindowView* view = View();
  if (!view) return;
  // Both avatar kinds are switched off whatever avatarType says, so no earlier state can leave one
  // visible.
  SetEnabled(view->characterSprite.Get(), false);
  for (const auto* object : {&view->clickCatchPanel, &view->clickCatcher, &view->conversationContainer,
                             &view->conversationBox})
    ConversationWindowView::SetImagesEnabled(*object, false);
  SetEnabled(view->text.Get(), false);
  SetAlpha(view->skeletonGraphic.Get(), 0);
}

void WindowToDisplayObject::CameraReaction(camera2d::CameraRig2D* camera, engine::Engine& engine) const {
  engine::Transform* point = cameraPos.Get();
  // Leaving before the rig lookup keeps pages without a camera move from logging the error below.
  if (!point) return;
  if (!camera) camera = FindMainCameraRig(engine);
  if (!camera) {
    log::Error("The camera cannot be moved to the position of the conversation line `" + point->gameObject().Path() +
               "`: the main camera has no CameraRig2D.");
    return;
  }
  camera->horizontalFollowSmoothness = kCameraSmoothness;
  camera->verticalFollowSmoothness = kCameraSmoothness;
  // AddTarget alone would leave the rig following its earlier targets as well. Neither they nor
  // the old smoothness are put back when the page closes.
  camera->RemoveAllTargets();
  camera->AddTarget(*point);
}

engine::Routine WindowToDisplayObject::DelayReaction() const {
  // A delay of 0 or less still gives up one frame, so the page can be closed before it shows.
  if (delay > 0)
    co_await engine::WaitSeconds{delay};
  else
    co_await engine::NextFrame{};
}

void WindowToDisplayObject::VoiceOverReaction(SFXManagerOrvo& sounds) const {
  if (voiceOver) sounds.PlayInner(*voiceOver);
}

// The shared pointer, taken by value, keeps the page alive across the wait. The sounds pointer is
// used after it, so the manager must outlive the routine.
engine::Routine WindowToDisplayObject::StartReaction(std::shared_ptr<WindowToDisplayObject> page,
                                                     engine::Handle<camera2d::CameraRig2D> camera,
                                                     engine::Engine* engine, SFXManagerOrvo* sounds) {
  page->CameraReaction(camera.Get(), *engine);
  co_await page->DelayReaction();
  // Closed meanwhile (the scene changed under it): nothing of it may start now.
  if (page->closed || !page->View()) co_return;
  page->VoiceOverReaction(*sounds);
  page->Show();
  log::Info(page->description);
}

}  // namespace orvo
