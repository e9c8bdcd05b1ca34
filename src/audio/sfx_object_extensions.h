#pragma once
// Measures and authoring checks of the sound records and music tracks. The checks are for the
// authoring tools and the tests of content; the game never runs them.
#include <optional>

namespace orvo::content {
struct MusicTrack;
struct SFXObject;
}  // namespace orvo::content

namespace orvo {

struct SFXObjectExtensions {
  // Seconds of the clip of the record's first layer; none for a missing record, one without
  // layers, or a first layer without a clip.
  static std::optional<float> Length(const content::SFXObject* sfx);
  // Throws ValidateException "<record> Layer[<i>] `<layer>` has no sound file attached." for the
  // first layer without a clip.
  static void Validate(const content::SFXObject& sfx);
};

struct TrackExtensions {
  // Throws ValidateException "Soundtrack[<i>] can not be null." for the first edition without a
  // soundtrack; a missing track passes.
  static void Validate(const content::MusicTrack* track);
};

}  // namespace orvo
