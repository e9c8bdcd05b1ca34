#include "scenes/scene_controller.h"

namespace orvo {

int PlayablePriority(SceneType type) {
  switch (type) {
    case SceneType::MainMenu:
      return 0;
    case SceneType::Regular:
      return 1;
    case SceneType::Cutscene:
      return 2;
    case SceneType::Zoom:
      return 3;
    case SceneType::InnerZoom:
      return 4;
    case SceneType::InventoryZoom:
      return 5;
    default:
      return -1;
  }
}

}  // namespace orvo
