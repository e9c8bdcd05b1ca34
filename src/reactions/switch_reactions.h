#pragma once
// Reactions that switch a sprite or a scene object on or off. Through the target's remember view,
// when it has one, the new state is remembered: it comes back when the scene opens again (and,
// with the save, when the game is continued). Without one the change lasts until the scene
// reloads.
#include <string>

#include "interaction/reaction.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/sprite_renderer.h"

namespace orvo {

// Switches the sprite renderer to `enable` (`disable` is kept for the authoring tools only).
class SpriteReaction : public AReaction {
 public:
  engine::Handle<engine::SpriteRenderer> spriteTarget;  // the renderer of the object named
  bool enable = false;
  bool disable = false;
  bool saveState = true;

  bool IsOkWhenWillNotFinishInAZoom() const override { return !saveState; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void AddRememberStateToTarget() override;
  // std::logic_error "We don't use sprite reaction, don't we.".
  void ChangeTarget(int oldValue, int newValue) override;
};

// Sets the target's active flag to `enable`, or that of every object in the target's collision
// list (not through a remember view, which the list option does not get past).
class SceneObjectReaction : public AReaction {
 public:
  engine::Handle<engine::GameObject> target;
  bool useCurrentCollisionListFromTarget = false;
  bool enable = false;
  bool disable = false;  // never read when it runs
  bool saveState = true;

  bool IsOkWhenWillNotFinishInAZoom() const override { return !saveState; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void AddRememberStateToTarget() override;
  void ChangeTarget(int oldValue, int newValue) override;
};

}  // namespace orvo
