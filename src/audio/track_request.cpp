/*
 * Picks the play time: 2.5 stays 2.5, 0 measures the clip.
 */
#include "audio/track_request.h"

#include "audio/sfx_object_extensions.h"

namespace orvo {

std::optional<float> TrackRequest::Length() const {
  if (length > 0) return length;
  return SFXObjectExtensions::Length(track);
}

}  // namespace orvo
