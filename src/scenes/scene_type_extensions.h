#pragma once
// What a scene's kind implies for the scene controller: whether it is a close-up, a video, whether
// opening it fades, and the camera depth it draws at.
#include <map>
#include <optional>

#include "framework/event_types.h"

namespace orvo {

struct SceneTypeExtensions {
  // Zoom, InnerZoom and InventoryZoom.
  static bool IsZoom(SceneType type);
  static bool IsCutscene(SceneType type);
  // The main scenes a player walks in or starts from: MainMenu and Regular.
  static bool ShouldFade(SceneType type);

  // The camera depth a scene of each kind must have: zooms above the regular scene, the pager
  // above zooms, the pause screen above everything. Kinds missing here require none.
  static const std::map<SceneType, int>& cameraDepth();
  static std::optional<int> RequiredCameraDepth(SceneType type);
};

}  // namespace orvo
