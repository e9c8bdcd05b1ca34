/*
 * Turns animation events into footstep sounds. Awake starts observing the object's animator and
 * OnDestroy stops it, while Start reads the agent's top speed for the volume. Each accepted event
 * runs PlayFootstep, which computes one volume and then chooses what to play at it.
 */
#include "player/footstep_sound.h"

#include <algorithm>

#include "content/audio_records.h"
#include "interaction/collision_list.h"
#include "platform/engine/game_object.h"
#include "platform/navigation/navigation_agent.h"
#include "player/sound_effects.h"

namespace orvo {

FootstepSound::FootstepSound(engine::GameObject& owner) : Component(owner) {}

FootstepSound::~FootstepSound() = default;

void FootstepSound::Awake() {
  animator_ = engine::Handle<engine::Animator>(gameObject().GetComponent<engine::Animator>());
  if (engine::Animator* a = animator_.Get()) a->AddObserver(this);
}

void FootstepSound::Start() {
  agent_ = engine::Handle<navigation::NavigationAgent>(gameObject().GetComponent<navigation::NavigationAgent>());
  if (const navigation::NavigationAgent* agent = agent_.Get()) maxSpeed = agent->maxSpeed();
}

void FootstepSound::OnDestroy() {
  if (engine::Animator* a = animator_.Get()) a->RemoveObserver(this);
}

void FootstepSound::OnAnimationEvent(engine::Animator&, const engine::AnimationEvent& event, int) {
  if (event.functionName != kEventFootstep && event.functionName != kFootstep) return;
  // Two blended clips can both raise the event for one step: at weights 0.7 and 0.3 only the first
  // sounds, and at exactly 0.5 neither does.
  if (event.weight > 0.5f) PlayFootstep();
}

float FootstepSound::VolumeFactor() const {
  const navigation::NavigationAgent* agent = agent_.Get();
  const float current = agent ? agent->currentSpeed() : 0;
  // At speed 3 with a maximum of 4 the curve is read at 0.75. The clamp holds overspeed at 1, and
  // a maximum still at its default 0 gives 0 instead of a division by zero.
  const float fraction = maxSpeed > 0 ? std::clamp(current / maxSpeed, 0.0f, 1.0f) : 0;
  return footstepsVolume.Evaluate(fraction);
}

void FootstepSound::PlayFootstep() {
  const float volume = VolumeFactor();
  ISoundEffects& sounds = Sounds();
  // This test gates the overrides too: without a default group that has sounds, the override list
  // is not consulted.
  if (defaultFootstepTrackGroup && defaultFootstepTrackGroup->SoundCount() > 0) {
    if (overrideFootstepList.empty()) {
      sounds.Play(*defaultFootstepTrackGroup, volume, 0);
      return;
    }
    // The loop goes on after a match, so two occupied lists play both their groups.
    for (const CollisionListToSFXGroupMap* entry : overrideFootstepList) {
      if (!entry || !entry->sfxGroup) continue;
      const CollisionList* list = entry->collisionList.Get();
      if (list && !list->currentCollisions().empty()) sounds.Play(*entry->sfxGroup, volume, 0);
    }
    return;
  }
  if (defaultFootstepTrack) sounds.Play(defaultFootstepTrack->sound, volume, 0);
}

ISoundEffects& FootstepSound::Sounds() const {
  return soundEffects ? *soundEffects : SFXManagerSounds::Main();
}

}  // namespace orvo
