/*
 * Reads a sound's layers without changing them; both look-ups stop early, and a sound with no
 * layers has no length yet passes the check.
 */
#include "platform/audio/sound.h"

namespace orvo::audio {

std::optional<double> Sound::Length() const {
  if (layers.empty() || !layers.front().clip) return std::nullopt;
  return layers.front().clip->length();
}

std::optional<std::string> Sound::Check() const {
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (!layers[i].clip)
      return name + " Layer[" + std::to_string(i) + "] `" + layers[i].name + "` has no sound file attached.";
  return std::nullopt;
}

}  // namespace orvo::audio
