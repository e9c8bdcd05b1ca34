#pragma once
// The scene controller's view: the component of the persistent scene that carries the authored
// fade and gets the controller's mediator. It makes the controller when it awakes and ends it with
// itself; everything the controller does is SceneController's.
#include <memory>
#include <string_view>

#include "platform/engine/handle.h"
#include "platform/mediation/view.h"
#include "scenes/scene_controller.h"

namespace orvo {

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class SceneControllerView final : public mediation::View {
 public:
  explicit SceneControllerView(engine::GameObject& owner);
  ~SceneControllerView() override;
  std::string_view TypeName() const override { return "SceneControllerView"; }

  // --- authored ---
  // Covers the screen; blocks the pointer while a fade runs.
  engine::Handle<engine::CanvasGroup> regularSceneFadeCanvasGroup;
  // Its colour's alpha is the fade.
  engine::Handle<engine::Image> regularSceneFadeImage;
  float fadeDuration = 1;

  // Throws std::logic_error before the view awoke.
  SceneController& controller() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  std::unique_ptr<SceneController> controller_;
};

}  // namespace orvo
