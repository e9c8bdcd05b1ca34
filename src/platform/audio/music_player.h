#pragma once
// The music player: plays one music track at a time on sources of its own, one per edition, all
// started together and children of its scene object ("Music Player", kept across scene loads),
// each named after its soundtrack's clip. Only the chosen edition is heard; changing edition
// crossfades between sources that kept in step. Sources go through the Music channel, under the
// player's volume, which can fade.
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/fader.h"
#include "platform/audio/music_track.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace orvo::audio {

class AudioSystem;

class MusicPlayer {
 public:
  explicit MusicPlayer(AudioSystem& system);
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // The running audio system's player; null when none runs.
  static MusicPlayer* Main();

  // Starts the track at its default edition, fading in over its fadeInTime; whatever played
  // before stops. The track that is already playing (or paused) goes on undisturbed.
  void Play(const MusicTrack& track);
  // Stops the music, at once or after a fade out.
  void Stop(float fadeSeconds = 0);
  void Pause();
  void UnPause();
  // Crossfades to another edition of the playing track over its editionFadeTime. Without a track,
  // or for an edition it does not have, a warning says why and nothing changes.
  void ChangeEdition(int index);

  void SetVolume(float volume, float fadeSeconds = 0) { volume_->Set(volume, fadeSeconds); }
  float volume() const { return volume_->value(); }
  const Fader& fader() const { return *volume_; }

  // The track playing, paused or finished, until Stop; null before any.
  const MusicTrack* track() const { return track_ ? &*track_ : nullptr; }
  int edition() const { return edition_; }
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the track.
  float time() const;

  // The player's scene object, made on first use.
  engine::GameObject& gameObject();
  // One source per edition of the track (none for an edition without a soundtrack).
  std::vector<AudioSource*> sources() const;

  // Moves fades on and ends a faded-out stop; the audio system calls it before each block.
  void Advance(double seconds);

 private:
  struct Edition {
    std::shared_ptr<Fader> fader;
    engine::Handle<AudioSource> source;
  };

  bool Same(const MusicTrack& track) const;
  void StopNow();

  AudioSystem& system_;
  std::shared_ptr<Fader> volume_ = std::make_shared<Fader>();
  // Under the player's volume: the track's fade in and fade out.
  std::shared_ptr<Fader> trackFader_ = std::make_shared<Fader>(1, volume_);
  engine::Handle<engine::GameObject> object_;
  // A copy, so that the music outlives the record it came from; `asked_` tells the record apart.
  std::optional<MusicTrack> track_;
  const MusicTrack* asked_ = nullptr;
  std::vector<Edition> editions_;
  int edition_ = 0;
  bool paused_ = false;
  bool stopping_ = false;
};

}  // namespace orvo::audio
