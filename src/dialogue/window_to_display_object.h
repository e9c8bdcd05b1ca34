#pragma once
// One page waiting on the conversation manager's stack: its window (made hidden), and what its
// showing brings, which only a line's first page carries: a camera move, a wait, a voice-over.
// Whether closing it stops the line's voice-over holds for every page of the line.
#include <memory>
#include <string>

#include "platform/engine/handle.h"
#include "platform/engine/routine.h"

namespace orvo {

namespace camera2d {
class CameraRig2D;
}  // namespace camera2d
namespace content {
struct SFXObject;
}  // namespace content
namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

class ConversationWindowView;
class SFXManagerOrvo;

class WindowToDisplayObject {
 public:
  engine::Handle<engine::GameObject> windowToDisplay;
  const content::SFXObject* voiceOver = nullptr;
  float delay = 0;
  engine::Handle<engine::Transform> cameraPos;
  bool StopVoiceOnClose = true;
  // Logged as the page shows (who says what, and which page of how many).
  std::string description;
  // Taken off the stack; it shows no more.
  bool closed = false;

  // Null once the window is gone.
  ConversationWindowView* View() const;

  // The avatar (its picture, or its skeletal graphic made opaque), the click catchers, the frame,
  // the text box and the text.
  void Show();
  // All of them off; a skeletal graphic made transparent, its colour kept.
  void Hide();

  // Showing the page, run by the manager: the camera move, then the wait (the delay, or to the
  // next frame), then the voice-over and the window. A page whose window went meanwhile is not
  // shown and starts no voice-over. `camera` empty: the main camera's rig.
  static engine::Routine StartReaction(std::shared_ptr<WindowToDisplayObject> page,
                                       engine::Handle<camera2d::CameraRig2D> camera, engine::Engine* engine,
                                       SFXManagerOrvo* sounds);
  // With a camera position: follow smoothness 0.5 on both axes and that point as the only target;
  // without a rig, an error logged and nothing moved.
  void CameraReaction(camera2d::CameraRig2D* camera, engine::Engine& engine) const;
  engine::Routine DelayReaction() const;
  void VoiceOverReaction(SFXManagerOrvo& sounds) const;

  static constexpr float kCameraSmoothness = 0.5f;
};

// The rig of the main camera, or null.
camera2d::CameraRig2D* FindMainCameraRig(engine::Engine& engine);

}  // namespace orvo
