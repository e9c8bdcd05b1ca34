#include "scenes/scene_controller_view.h"

#include <stdexcept>

#include "platform/engine/game_object.h"

namespace orvo {

SceneControllerView::SceneControllerView(engine::GameObject& owner) : View(owner) {}

SceneControllerView::~SceneControllerView() = default;

void SceneControllerView::Awake() { controller_ = std::make_unique<SceneController>(*this); }

// The controller stops hearing the engine at once; the object stays until the view goes, for
// whoever still holds it this frame.
void SceneControllerView::OnDestroy() { controller_->Stop(); }

SceneController& SceneControllerView::controller() const {
  if (!controller_) throw std::logic_error("The scene controller view `" + gameObject().Path() + "` has not awoken");
  return *controller_;
}

}  // namespace orvo
