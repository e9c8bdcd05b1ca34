#pragma once
// Reactions that drive the engine's effects: particle systems, video players, 2D physics bodies
// and running tweens. Each finishes at once, but the tween killer, which finishes after its delay.
#include <span>
#include <string>

#include "content/enum_names.h"
#include "interaction/reaction.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/rigidbody2d.h"
#include "platform/engine/transform.h"
#include "platform/engine/video_player.h"

namespace orvo {

enum class ParticleAction { Start = 0, Stop = 1, Pause = 2, Simulate = 3 };
std::span<const content::EnumName<ParticleAction>> ParticleActionNames();

// Plays, stops (the particles alive live out their lifetime), pauses or advances by
// `simulateTime` a particle system with the systems of its object's children. Without a system it
// does nothing.
class ParticleReaction : public AReaction {
 public:
  engine::Handle<engine::ParticleSystem> particleSystem;
  ParticleAction whatToDo = ParticleAction::Start;
  float simulateTime = 0;

  bool IsOkWhenWillNotFinishInAZoom() const override { return true; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
};

enum class VideoAction { Resume = 0, Pause = 1, Play = 2, Stop = 3 };
std::span<const content::EnumName<VideoAction>> VideoActionNames();

// Play and Stop start and stop the player. Resume and Pause ease its playback speed from 0 to 1 or
// from 1 to 0 over `pauseResumeTime` (quintic ease-in), the player still counting as playing; they
// share the tween id "VideoReaction", so a new one stops any still running.
class VideoReaction : public AReaction {
 public:
  static constexpr const char* TWEEN_ID = "VideoReaction";

  engine::Handle<engine::VideoPlayer> target;
  VideoAction action = VideoAction::Resume;
  float pauseResumeTime = 0;

  bool IsOkWhenWillNotFinishInAZoom() const override { return true; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
};

enum class PhysicsReactionType { AddForce = 0, ChangeBodyType = 1 };
std::span<const content::EnumName<PhysicsReactionType>> PhysicsReactionTypeNames();
std::span<const content::EnumName<engine::ForceMode2D>> ForceMode2DNames();
std::span<const content::EnumName<engine::RigidbodyType2D>> RigidbodyType2DNames();

// Pushes the target's body (or the body of every object in the target's collision list) or changes
// its type. The push is the local x and y of `forceDirection` (up when none is set), not
// normalized, times `forceToAdd`, in the body's own axes when `relativeForce`; physics applies it
// on its next fixed step.
class PhysicsReaction : public AReaction {
 public:
  engine::Handle<engine::Rigidbody2D> target;
  PhysicsReactionType reactionType = PhysicsReactionType::AddForce;
  float forceToAdd = 0;
  engine::Handle<engine::Transform> forceDirection;
  bool relativeForce = true;
  engine::ForceMode2D forceMode = engine::ForceMode2D::Force;
  bool useTargetCollisionListAsTarget = false;
  engine::RigidbodyType2D bodyType = engine::RigidbodyType2D::Dynamic;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;

  // The push, before it is turned with the body.
  engine::Vector2 Force() const;
};

// Stops the running tweens of the target's transform (or of every object in its collision list),
// and with `includeChildren` first those of every active transform under it; they stop where they
// are. Finishes after `delay`.
class KillTweenerReaction : public AReaction {
 public:
  engine::Handle<engine::GameObject> target;
  bool includeChildren = false;
  bool useCurrentCollisionListFromTarget = false;
  float delay = 0;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;
};

}  // namespace orvo
