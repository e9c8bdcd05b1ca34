/*
 * Keeps a source's play state, which its engine's mixer reads and moves on as it mixes. Begin and
 * UnPause hand the source to the mixer, whereas Stop and Pause only change the state, which the
 * mixer acts on at its next block.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace orvo::audio {

void AudioSource::Play() {
  if (state_ == State::Paused) {
    UnPause();
    return;
  }
  Begin(0);
}

void AudioSource::PlayDelayed(float seconds) {
  AudioSystem* system = AudioSystem::For(engine());
  const int rate = system ? system->mixer().sampleRate() : 0;
  // Counted in output frames, not clip frames: half a second at 48000 waits 24000.
  Begin(seconds > 0 ? std::llround(static_cast<double>(seconds) * rate) : 0);
}

void AudioSource::Begin(std::int64_t delayFrames) {
  if (!clip) return;
  AudioSystem* system = AudioSystem::For(engine());
  if (!system) {
    if (!warnedNoSystem_)
      log::Warning("No audio system runs on this engine: `" + gameObject().Path() + "` plays nothing.");
    warnedNoSystem_ = true;
    return;
  }
  // A stopped source keeps its position, so a SetTime before Play chooses where it starts.
  if (state_ != State::Stopped) position_ = 0;
  state_ = State::Playing;
  delayFrames_ = delayFrames;
  startFrame_ = engine().time().frameCount;
  // Below 0 makes the first block start at its own gain instead of sliding from an old one.
  lastGain_ = -1;
  system->mixer().Add(*this);
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  position_ = 0;
  delayFrames_ = 0;
}

void AudioSource::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  // Counts as a start, so the sound resumes in the next engine frame.
  startFrame_ = engine().time().frameCount;
  lastGain_ = -1;
  if (AudioSystem* system = AudioSystem::For(engine())) system->mixer().Add(*this);
}

float AudioSource::time() const {
  return clip ? static_cast<float>(position_ / clip->sampleRate()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (!clip) return;
  position_ = std::clamp(static_cast<double>(seconds) * clip->sampleRate(), 0.0, static_cast<double>(clip->frames()));
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace orvo::audio
