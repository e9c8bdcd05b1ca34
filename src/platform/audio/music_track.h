#pragma once
// A piece of music in one or more editions: versions of the same soundtrack (calm, tense…) that
// the music player plays in step, so that switching edition crossfades without losing the beat.
// Content reads it from MusicTrack records.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace orvo::audio {

struct MusicEdition {
  std::string name;
  std::shared_ptr<const AudioClip> soundtrack;  // empty: an authoring fault that Check reports
  float volume = 1;
};

struct MusicTrack {
  std::string name;  // the record's name, for messages
  std::vector<MusicEdition> editions;
  bool loop = true;
  float fadeInTime = 0;       // seconds from silence when the track starts
  float editionFadeTime = 1;  // seconds of the crossfade when the edition changes
  int defaultEdition = 0;     // the edition a play starts with

  // The authoring fault of the first edition without a soundtrack: "Soundtrack[<i>] can not be null."
  std::optional<std::string> Check() const;
};

}  // namespace orvo::audio
