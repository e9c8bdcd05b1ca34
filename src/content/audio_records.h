#pragma once
// The sound records of content, over the audio platform's data: a sound record (SFXObject), a
// sound group (SFXGroup) and a music track (MusicTrack). Their clips are decoded as the records
// load (see audio_types.cpp), so a record that loads can be played.
#include <cstddef>
#include <vector>

#include "content/record.h"
#include "platform/audio/music_track.h"
#include "platform/audio/sound.h"
#include "platform/audio/sound_group.h"

namespace orvo::content {

struct SFXObject : Record {
  audio::Sound sound;
};

struct SFXGroup : Record, audio::SoundGroup {
  std::vector<SFXObject*> sounds;

  std::size_t SoundCount() const override { return sounds.size(); }
  const audio::Sound& SoundAt(std::size_t index) const override { return sounds.at(index)->sound; }
};

struct MusicTrack : Record {
  audio::MusicTrack track;
};

}  // namespace orvo::content
