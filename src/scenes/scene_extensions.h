#pragma once
// Scene lookups and the authoring checks the content tools run over a scene; the game does not
// call the checks during play.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/event_types.h"
#include "platform/engine/scene.h"

namespace orvo {

struct SceneExtensions {
  // The names of a scene's shared-objects group, for scenes without a SceneCommonObjectsView.
  static constexpr const char* zoomCommonObjectsName = "Zoom Common Objects";
  static constexpr const char* innerZoomCommonObjectsName = "Inner Zoom Common Objects";
  static constexpr const char* regularSceneCommonObjectsName = "Regular Scene Common Objects";
  static constexpr const char* inventoryZoomCommonObjectName = "Inventory Zoom Common Objects";
  static constexpr const char* cutsceneCommonObjects = "Cutscene Common Objects";

  // Every component of kind T on every root and, depth first, its descendants, active or not: a
  // root's own components first, then its children in child order.
  template <class T>
  static std::vector<T*> GetAllOfType(const engine::Scene& scene) {
    return scene.FindComponents<T>(true);
  }

  // The scene's shared-objects group: the object of its one SceneCommonObjectsView, otherwise the
  // first object named after one of the group names (tried zoom, inner zoom, regular, inventory
  // zoom, cutscene), otherwise null. Two zoom backgrounds or two views anywhere among the loaded
  // scenes are a ValidateException naming their objects.
  static engine::GameObject* GetCommonObjects(const engine::Scene& scene);

  // Throws ValidateException when the kind has a required camera depth other than `cameraDepth`.
  static void CheckCameraDepth(const engine::Scene& scene, SceneType sceneType, float cameraDepth);

  // Every object of that name, roots included, active or not, depth first.
  static std::vector<engine::GameObject*> FindObjectsByName(const engine::Scene& scene, std::string_view name);
  // The first root whose name occurs in `path` anchors it: the rest of the path after that
  // occurrence leads from the root down ("" is the root itself). Null when no root occurs or the
  // rest leads nowhere.
  static engine::GameObject* FindObjectByPath(const engine::Scene& scene, std::string_view path);

  using ShouldCheck = std::function<bool(const engine::GameObject&)>;
  // Receives the object and its names from its root down, joined by "/".
  using CheckFunc = std::function<void(const engine::GameObject&, const std::string& path)>;
  // Runs `checkFunc` on every object of every root's subtree, roots included and depth first,
  // for which `shouldCheck` holds; the walk goes on below objects that are not checked.
  static void VerifyChildren(const engine::Scene& scene, const ShouldCheck& shouldCheck, const CheckFunc& checkFunc);
};

}  // namespace orvo
