/*
 * Turns a sound record into running sources: each layer with a clip takes an idle child source, or
 * a new one, and is started with its delay. A group first picks one sound with the audio system's
 * random generator and then takes the same path. The pool is not stored but read from the scene
 * object's children when needed; only the paused sources are remembered here.
 */
#include "platform/audio/sound_effects_player.h"

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace orvo::audio {

SoundEffectsPlayer::SoundEffectsPlayer(AudioSystem& system) : system_(system) {}

SoundEffectsPlayer* SoundEffectsPlayer::Main() {
  AudioSystem* system = AudioSystem::Current();
  return system ? &system->effects() : nullptr;
}

std::vector<AudioSource*> SoundEffectsPlayer::Play(const Sound& sound, float volume, float delay) {
  std::vector<AudioSource*> started;
  if (sound.layers.empty()) log::Warning("Sound `" + sound.name + "` has no layers; nothing plays.");
  for (std::size_t i = 0; i < sound.layers.size(); ++i) {
    const SoundLayer& layer = sound.layers[i];
    if (!layer.clip) {
      log::Warning(sound.name + " Layer[" + std::to_string(i) + "] `" + layer.name +
                   "` has no sound file attached.");
      continue;
    }
    AudioSource& source = FreeSource(*layer.clip);
    // A reused source still holds the settings of its last play, so they are written afresh. A
    // sound at 0.5 with a layer at 0.8, played at volume 0.5, comes out at 0.2.
    source.clip = layer.clip;
    source.volume = sound.volume * layer.volume * volume;
    source.pitch = sound.pitch * layer.pitch;
    source.loop = false;
    source.mute = false;
    source.channel = sound.channel;
    source.SetTime(0);
    source.PlayDelayed(delay + layer.delay);
    started.push_back(&source);
  }
  return started;
}

std::vector<AudioSource*> SoundEffectsPlayer::Play(SoundGroup& group, float volume, float delay) {
  const Sound* sound = group.Next(system_.random());
  if (!sound) return {};
  return Play(*sound, volume, delay);
}

void SoundEffectsPlayer::Pause() {
  for (AudioSource* source : sources()) {
    // Only sources playing now are noted, so UnPause does not resume one that other code had
    // paused before.
    if (!source->isPlaying()) continue;
    source->Pause();
    paused_.emplace_back(source);
  }
}

void SoundEffectsPlayer::UnPause() {
  for (const auto& handle : paused_)
    if (AudioSource* source = handle.Get()) source->UnPause();
  paused_.clear();
}

void SoundEffectsPlayer::StopAll() {
  for (AudioSource* source : sources()) source->Stop();
  paused_.clear();
}

engine::GameObject& SoundEffectsPlayer::gameObject() { return system_.PlayerObject(object_, "Sound Effects Player"); }

std::vector<AudioSource*> SoundEffectsPlayer::sources() {
  std::vector<AudioSource*> found;
  for (const auto& child : gameObject().children())
    if (AudioSource* source = child->GetComponent<AudioSource>()) found.push_back(source);
  return found;
}

AudioSource& SoundEffectsPlayer::FreeSource(const AudioClip& clip) {
  for (const auto& child : gameObject().children()) {
    AudioSource* source = child->GetComponent<AudioSource>();
    // A paused source is not playing but still has a sound to resume, so it does not count as
    // free.
    if (!source || child->destroying() || source->isPlaying() || source->isPaused()) continue;
    child->SetName(clip.name());
    return *source;
  }
  engine::GameObject& child = gameObject().CreateChild(clip.name());
  AudioSource& source = child.AddComponent<AudioSource>();
  source.playOnAwake = false;
  // Set only here: a source taken again later keeps the player's fader.
  source.SetOutputGain(volume_);
  return source;
}

}  // namespace orvo::audio
