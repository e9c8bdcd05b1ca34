#pragma once
// What a sound record says: layers of clips that play together when the record is played, each
// with its own volume, pitch and delay, under the record's fixed volume and pitch. Content reads
// it from SFXObject records; the sound-effects player plays it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_channel.h"
#include "platform/audio/audio_clip.h"

namespace orvo::audio {

struct SoundLayer {
  std::string name;
  std::shared_ptr<const AudioClip> clip;  // empty: an authoring fault that Check reports
  float volume = 1;
  float pitch = 1;
  float delay = 0;  // seconds after the play starts
};

struct Sound {
  std::string name;  // the record's name, for messages
  std::vector<SoundLayer> layers;
  float volume = 1;  // fixed volume and pitch, multiplied into every layer's
  float pitch = 1;
  AudioChannel channel = AudioChannel::SoundEffects;

  // Seconds of one play of the first layer's clip at pitch 1; nothing when there is no layer or
  // the first has no clip.
  std::optional<double> Length() const;
  // The authoring fault of the first layer without a clip:
  // "<name> Layer[<i>] `<layer name>` has no sound file attached."
  std::optional<std::string> Check() const;
};

}  // namespace orvo::audio
