/*
 * Answers which scenes are open, from the running controller's view or, failing that, from the
 * engine's loaded scenes. The choice is made again on each call, so one link can switch between
 * the two as the view comes and goes. The fallback keeps no books: its queries walk the loaded
 * scenes and work out kinds as they go.
 */
#include "scenes/scene_controller_link.h"

#include "framework/exceptions.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "scenes/scene_controller_view.h"
#include "scenes/scene_kind.h"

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
      // Must stay below the playable values: ActivePlayable starts its search at -1 and takes only
      // greater priorities.
      return -1;
  }
}

namespace {

// Throws rather than returning null, so callers may dereference the result. The strict comparison
// keeps the first of two scenes with equal priority. With Regular (1), Pager (-1) and Zoom (3)
// loaded, Zoom wins.
const engine::Scene* ActivePlayable(const engine::SceneManager& scenes, SceneType& type) {
  const engine::Scene* best = nullptr;
  int bestPriority = -1;
  for (const engine::Scene* scene : scenes.loadedScenes()) {
    const SceneType kind = FigureOutSceneType(*scene);
    if (const int priority = PlayablePriority(kind); priority > bestPriority) {
      best = scene;
      bestPriority = priority;
      type = kind;
    }
  }
  if (!best) throw NoActivePlayableScenesException("No active playable scene is open.");
  return best;
}

}  // namespace

SceneType LoadedScenesController::GetCurrentlyActivePlayableSceneType() const {
  SceneType type = SceneType::Unknown;
  ActivePlayable(scenes_, type);
  return type;
}

std::string LoadedScenesController::GetCurrentlyActivePlayableScenePath() const {
  SceneType type = SceneType::Unknown;
  return ActivePlayable(scenes_, type)->path();
}

bool LoadedScenesController::IsAnyZoomOpen() const {
  return IsOpened(SceneType::Zoom) || IsOpened(SceneType::InnerZoom) || IsOpened(SceneType::InventoryZoom);
}

std::optional<std::string> LoadedScenesController::GetCurrentRegularScenePath() const {
  for (const engine::Scene* scene : scenes_.loadedScenes())
    if (FigureOutSceneType(*scene) == SceneType::Regular) return scene->path();
  return std::nullopt;
}

// Compares with the engine's path exactly, without normalizing; a scene that is not loaded gives
// Unknown.
SceneType LoadedScenesController::GetSceneType(const std::string& scenePath) const {
  for (const engine::Scene* scene : scenes_.loadedScenes())
    if (scene->path() == scenePath) return FigureOutSceneType(*scene);
  return SceneType::Unknown;
}

bool LoadedScenesController::IsOpened(SceneType sceneType) const {
  for (const engine::Scene* scene : scenes_.loadedScenes())
    if (FigureOutSceneType(*scene) == sceneType) return true;
  return false;
}

// Both fallbacks share the same scene manager and FigureOutSceneType, so they agree on a scene's
// kind.
SceneControllerLink::SceneControllerLink(const engine::SceneManager& scenes)
    : loaded_(scenes), loadedTypes_(scenes, FigureOutSceneType) {}

bool SceneControllerLink::HasController() { return SceneControllerView::Instance() != nullptr; }

// Callers use the reference for one call and don't keep it, since the view may go away.
const ISceneController& SceneControllerLink::Target() const {
  if (const SceneControllerView* controller = SceneControllerView::Instance()) return *controller;
  return loaded_;
}

std::vector<SceneType> SceneControllerLink::OpenedSceneTypes() const {
  if (const SceneControllerView* controller = SceneControllerView::Instance()) return controller->OpenedSceneTypes();
  return loadedTypes_.OpenedSceneTypes();
}

}  // namespace orvo
