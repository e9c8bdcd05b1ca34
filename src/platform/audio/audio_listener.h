#pragma once
// Marks the scene object that hears: the game keeps it where the camera is. Sound is not placed in
// space (see audio_source.h), so its place changes nothing yet that is heard; the volumes the
// listener hears at live in the mixer (Mixer::channelVolume, Mixer::masterVolume).
#include <string_view>

#include "platform/engine/component.h"

namespace orvo::audio {

class AudioListener final : public engine::Component {
 public:
  explicit AudioListener(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "AudioListener"; }

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo::audio
