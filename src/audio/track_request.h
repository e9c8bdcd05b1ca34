#pragma once
// What one play of a track asks of the sound-effects manager: a sound record, how long it plays
// in all, whether it fades in and out, and its pitch. The track reaction is one such request; the
// developer console makes others.
#include <optional>

namespace orvo::content {
struct SFXObject;
}  // namespace orvo::content

namespace orvo {

struct TrackRequest {
  // Not owned; a record is shared content and outlives the plays it starts.
  content::SFXObject* track = nullptr;
  // Seconds in all; 0 or less: one play of the clip of the record's first layer.
  float length = 0;
  bool fadeIn = false;
  bool fadeOut = false;
  float pitch = 1;

  // `length` when above 0, otherwise the length of the first layer's clip; none when the record
  // is missing or has no first layer with a clip to measure.
  std::optional<float> Length() const;
};

}  // namespace orvo
