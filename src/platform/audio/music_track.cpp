/*
 * Walks the editions in order and stops at the first empty soundtrack; a track without editions
 * passes.
 */
#include "platform/audio/music_track.h"

namespace orvo::audio {

std::optional<std::string> MusicTrack::Check() const {
  for (std::size_t i = 0; i < editions.size(); ++i)
    if (!editions[i].soundtrack) return "Soundtrack[" + std::to_string(i) + "] can not be null.";
  return std::nullopt;
}

}  // namespace orvo::audio
