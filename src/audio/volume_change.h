#pragma once
// Ramps the volume of the audio source of its object by `deltaVolume` over `deltaTime` seconds of
// game time, then removes itself. The sound-effects manager fades with it, one component per
// source and ramp; several ramps on one source add up.
//
// The ramp lands exactly on the change it was given, in the frame its time is used up, and a ramp
// whose source has stopped ends with it: the player uses a stopped source again for the next
// sound, which must not inherit the fade.
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace orvo::audio {
class AudioSource;
}  // namespace orvo::audio

namespace orvo {

class VolumeChange final : public engine::Component {
 public:
  explicit VolumeChange(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "VolumeChange"; }

  // A ramp of `deltaTime` not above 0 makes the whole change in its first frame.
  void Initialize(float deltaTime, float deltaVolume);

  float deltaTime = 0;
  float deltaVolume = 0;
  float timePassed = 0;
  // The audio source of the same object, taken when the component wakes.
  engine::Handle<audio::AudioSource> audioSource;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace orvo
