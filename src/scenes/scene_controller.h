#pragma once
// What the rest of the game asks the scene controller: which kinds of scene are open or opening,
// the kind recorded for a path, which playable scene is on top and which close-up opened last.
// SceneControllerView implements it, and the context binds the running controller behind it.
#include <optional>
#include <string>

#include "framework/event_types.h"

namespace orvo {

// The playable scene on top: the highest playable priority among the open scenes (main menu,
// regular, cutscene, zoom, inner zoom, inventory zoom, in rising order). Both throw
// NoActivePlayableScenesException when no playable scene is open.
class IActivePlayableScene {
 public:
  virtual ~IActivePlayableScene() = default;
  virtual SceneType GetCurrentlyActivePlayableSceneType() const = 0;
  virtual std::string GetCurrentlyActivePlayableScenePath() const = 0;
};

class ISceneController : public IActivePlayableScene {
 public:
  // A Zoom, InnerZoom or InventoryZoom scene is open.
  virtual bool IsAnyZoomOpen() const = 0;
  // The first loaded scene recorded as Regular; none when there is no such scene.
  virtual std::optional<std::string> GetCurrentRegularScenePath() const = 0;
  // The kind recorded for the path (looked up unchanged); Unknown when none is.
  virtual SceneType GetSceneType(const std::string& scenePath) const = 0;
  virtual bool IsOpening(SceneType sceneType) const = 0;
  virtual bool IsOpened(SceneType sceneType) const = 0;
  virtual bool IsOpenedOrOpening(SceneType sceneType) const = 0;
  // The path of the last loaded scene whose kind is a close-up; none before the first.
  virtual std::optional<std::string> GetLastZoomScenePath() const = 0;
};

// Which playable kind is on top when several are open; -1 for the kinds that never count.
int PlayablePriority(SceneType type);

}  // namespace orvo
