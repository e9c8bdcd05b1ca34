#pragma once
// Keeps the object that hears (the one with the AudioListener) where the game is seen from: every
// frame, after the components' updates, its mediator moves the view's object to the main camera's
// x and y, at z 0.
//
// The main camera is the first active and enabled camera on an object named "Main Camera", in the
// order of the loaded scenes, then the scene kept across loads: the camera each room is seen
// through, whatever close-ups and screens are drawn over it.
#include <string_view>

#include "platform/engine/handle.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo::engine {
class Camera;
class Engine;
}  // namespace orvo::engine

namespace orvo {

class AudioListenerView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "AudioListenerView"; }

 protected:
  bool WantsUpdate() const override { return false; }
};

class AudioListenerMediator : public mediation::MediatorOf<AudioListenerView> {
 public:
  static constexpr std::string_view MAIN_CAMERA = "Main Camera";

  void OnRegister() override;
  // Moves the listener to the main camera, when there is one.
  void FollowCamera();

  // The main camera now, or null.
  static engine::Camera* FindMainCamera(engine::Engine& engine);

 private:
  engine::Handle<engine::Camera> camera_;  // the last one found, looked for again once it is off
};

}  // namespace orvo
