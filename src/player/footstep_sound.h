#pragma once
// The player's footsteps: the walk animation's events named "EventFootstep" or "footstep" play a
// step, from a clip blended in above half, at a volume that follows how fast the player walks
// (footstepsVolume over the speed as a fraction of the agent's maximum). Which step plays can
// depend on the ground: with override entries, each entry whose collision list holds something
// plays its group (none plays when no list holds anything); without, the default group plays;
// without a group with sounds, the default sound record.
#include <string_view>
#include <vector>

#include "content/record.h"
#include "platform/engine/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "player/volume_curve.h"

namespace orvo {

namespace content {
struct SFXGroup;
struct SFXObject;
}  // namespace content
namespace navigation {
class NavigationAgent;
}  // namespace navigation

class CollisionList;
class ISoundEffects;

// The ground-dependent footsteps: while the collision list holds something, steps come from the
// group.
struct CollisionListToSFXGroupMap final : content::Record {
  engine::Handle<CollisionList> collisionList;
  content::SFXGroup* sfxGroup = nullptr;
};

class FootstepSound final : public engine::Component, public engine::IAnimatorObserver {
 public:
  static constexpr std::string_view kEventFootstep = "EventFootstep";
  static constexpr std::string_view kFootstep = "footstep";

  explicit FootstepSound(engine::GameObject& owner);
  ~FootstepSound() override;
  std::string_view TypeName() const override { return "FootstepSound"; }

  const content::SFXObject* defaultFootstepTrack = nullptr;
  content::SFXGroup* defaultFootstepTrackGroup = nullptr;
  VolumeCurve footstepsVolume;
  std::vector<const CollisionListToSFXGroupMap*> overrideFootstepList;
  // The agent's maximum speed, read when the component starts.
  float maxSpeed = 0;
  // Authored; nothing reads it.
  float speed = 0;
  // Where the steps go; null: the engine's sound-effects manager.
  ISoundEffects* soundEffects = nullptr;

  // One step now, as an animation event asks.
  void PlayFootstep();
  // The volume factor at the agent's current speed.
  float VolumeFactor() const;

  void OnAnimationEvent(engine::Animator& animator, const engine::AnimationEvent& event, int layer) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  ISoundEffects& Sounds() const;

  engine::Handle<navigation::NavigationAgent> agent_;
  engine::Handle<engine::Animator> animator_;
};

}  // namespace orvo
