/*
 * Answers questions about a scene kind by direct comparison or by a lookup in one constant table,
 * keeping no state that changes. The predicates and the depth table are independent, so a kind
 * added to one is not thereby known to the others.
 */
#include "scenes/scene_type_extensions.h"

namespace orvo {

bool SceneTypeExtensions::IsZoom(SceneType type) {
  return type == SceneType::Zoom || type == SceneType::InnerZoom || type == SceneType::InventoryZoom;
}

bool SceneTypeExtensions::IsCutscene(SceneType type) { return type == SceneType::Cutscene; }

bool SceneTypeExtensions::ShouldFade(SceneType type) {
  return type == SceneType::MainMenu || type == SceneType::Regular;
}

const std::map<SceneType, int>& SceneTypeExtensions::cameraDepth() {
  static const std::map<SceneType, int> depths{
      {SceneType::MainMenu, 0},      {SceneType::Regular, 0},        {SceneType::Zoom, 20},
      {SceneType::InnerZoom, 21},    {SceneType::InventoryZoom, 22}, {SceneType::PauseScreen, 100},
      {SceneType::Pager, 30},        {SceneType::Cutscene, 0},
  };
  return depths;
}

// MainMenu, Regular and Cutscene give 0, a real requirement, while a kind outside the table gives
// nullopt; test the optional itself, not its number.
std::optional<int> SceneTypeExtensions::RequiredCameraDepth(SceneType type) {
  const auto& depths = cameraDepth();
  const auto it = depths.find(type);
  if (it == depths.end()) return std::nullopt;
  return it->second;
}

}  // namespace orvo
