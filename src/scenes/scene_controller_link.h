#pragma once
// How the parts of the game that outlive no scene reach the scene controller: the link answers
// through the running SceneControllerView when there is one, and otherwise from the scenes the
// engine has loaded (every loaded scene counts as opened with the kind its content declares),
// which is enough for scenes loaded by hand in tools and tests.
#include <optional>
#include <string>
#include <vector>

#include "scenes/scene_controller.h"
#include "services/opened_scene_types.h"

namespace orvo {

namespace engine {
class SceneManager;
}  // namespace engine

class LoadedScenesController final : public ISceneController {
 public:
  explicit LoadedScenesController(const engine::SceneManager& scenes) : scenes_(scenes) {}

  SceneType GetCurrentlyActivePlayableSceneType() const override;
  std::string GetCurrentlyActivePlayableScenePath() const override;
  bool IsAnyZoomOpen() const override;
  std::optional<std::string> GetCurrentRegularScenePath() const override;
  SceneType GetSceneType(const std::string& scenePath) const override;
  bool IsOpening(SceneType) const override { return false; }
  bool IsOpened(SceneType sceneType) const override;
  bool IsOpenedOrOpening(SceneType sceneType) const override { return IsOpened(sceneType); }

 private:
  const engine::SceneManager& scenes_;
};

class SceneControllerLink final : public ISceneController, public IOpenedSceneTypes {
 public:
  explicit SceneControllerLink(const engine::SceneManager& scenes);

  SceneType GetCurrentlyActivePlayableSceneType() const override { return Target().GetCurrentlyActivePlayableSceneType(); }
  std::string GetCurrentlyActivePlayableScenePath() const override { return Target().GetCurrentlyActivePlayableScenePath(); }
  bool IsAnyZoomOpen() const override { return Target().IsAnyZoomOpen(); }
  std::optional<std::string> GetCurrentRegularScenePath() const override { return Target().GetCurrentRegularScenePath(); }
  SceneType GetSceneType(const std::string& scenePath) const override { return Target().GetSceneType(scenePath); }
  bool IsOpening(SceneType sceneType) const override { return Target().IsOpening(sceneType); }
  bool IsOpened(SceneType sceneType) const override { return Target().IsOpened(sceneType); }
  bool IsOpenedOrOpening(SceneType sceneType) const override { return Target().IsOpenedOrOpening(sceneType); }
  std::vector<SceneType> OpenedSceneTypes() const override;

  // True while a scene controller runs.
  static bool HasController();

 private:
  const ISceneController& Target() const;

  LoadedScenesController loaded_;
  LoadedSceneTypes loadedTypes_;
};

}  // namespace orvo
