/*
 * Measures a record's first clip and turns the problem text of a failed check into an exception.
 */
#include "audio/sfx_object_extensions.h"

#include "content/audio_records.h"
#include "framework/exceptions.h"

namespace orvo {

std::optional<float> SFXObjectExtensions::Length(const content::SFXObject* sfx) {
  if (!sfx) return std::nullopt;
  const std::optional<double> length = sfx->sound.Length();
  if (!length) return std::nullopt;
  // Narrowed to float, the type in which Play does its time arithmetic; an absent length stays
  // absent rather than becoming 0.
  return static_cast<float>(*length);
}

void SFXObjectExtensions::Validate(const content::SFXObject& sfx) {
  if (const std::optional<std::string> problem = sfx.sound.Check()) throw ValidateException(*problem);
}

void TrackExtensions::Validate(const content::MusicTrack* track) {
  if (!track) return;
  if (const std::optional<std::string> problem = track->track.Check()) throw ValidateException(*problem);
}

}  // namespace orvo
