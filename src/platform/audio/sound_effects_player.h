#pragma once
// The sound-effects player: plays sound records and sound groups on sources of its own, children
// of its scene object ("Sound Effects Player", kept across scene loads), each child named after
// the clip it plays. Sources that have finished are used again for later plays. The player's
// volume is heard over every source it plays and can fade.
#include <memory>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/fader.h"
#include "platform/audio/sound.h"
#include "platform/audio/sound_group.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace orvo::audio {

class AudioSystem;

class SoundEffectsPlayer {
 public:
  explicit SoundEffectsPlayer(AudioSystem& system);
  SoundEffectsPlayer(const SoundEffectsPlayer&) = delete;
  SoundEffectsPlayer& operator=(const SoundEffectsPlayer&) = delete;

  // The running audio system's player; null when none runs.
  static SoundEffectsPlayer* Main();

  // Plays every layer of the sound together, each layer `delay` plus its own delay seconds late,
  // at the sound's volume × the layer's × `volume` and the sound's pitch × the layer's, through
  // the sound's channel. A layer without a clip is skipped with a warning. Returns the sources
  // started, one per layer played.
  std::vector<AudioSource*> Play(const Sound& sound, float volume = 1, float delay = 0);
  // One sound of the group, chosen as the group says (see SoundGroup::Next).
  std::vector<AudioSource*> Play(SoundGroup& group, float volume = 1, float delay = 0);

  // Pauses what plays now; UnPause resumes those sources.
  void Pause();
  void UnPause();
  void StopAll();

  void SetVolume(float volume, float fadeSeconds = 0) { volume_->Set(volume, fadeSeconds); }
  float volume() const { return volume_->value(); }
  const Fader& fader() const { return *volume_; }

  // The player's scene object, made on first use.
  engine::GameObject& gameObject();
  // The sources among its children, playing or not, in child order.
  std::vector<AudioSource*> sources();

  // Moves its fade on; the audio system calls it before each block.
  void Advance(double seconds) { volume_->Advance(seconds); }

 private:
  AudioSource& FreeSource(const AudioClip& clip);

  AudioSystem& system_;
  std::shared_ptr<Fader> volume_ = std::make_shared<Fader>();
  engine::Handle<engine::GameObject> object_;
  std::vector<engine::Handle<AudioSource>> paused_;
};

}  // namespace orvo::audio
