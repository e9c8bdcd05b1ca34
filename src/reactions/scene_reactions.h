#pragma once
// Reactions that open and close scenes through the scene controller: how a room's object leads
// to its close-up and a close-up's button back out of it.
#include <string>

#include "content/references.h"
#include "framework/event_types.h"
#include "interaction/reaction.h"

namespace orvo {

// Asks the scene controller to open `scene` as `sceneType` and finishes at once, without waiting
// for the scene.
class SceneReaction : public AReaction {
 public:
  content::SceneRef scene;
  SceneType sceneType = SceneType::Regular;
  bool withLoader = false;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
};

// Opens `scene` as a close-up of `sceneType` (with `openZoom`), then closes the open scene of
// that kind (with `closeZoom`, not waiting for the unload), then clears the speech bubbles shown;
// finishes at once. A refused opening
// (a close-up of that kind already open) is the controller's to report.
class ZoomAtReaction : public AReaction {
 public:
  bool openZoom = false;
  bool closeZoom = false;
  content::SceneRef scene;
  SceneType sceneType = SceneType::Zoom;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
};

}  // namespace orvo
