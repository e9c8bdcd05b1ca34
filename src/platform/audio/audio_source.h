#pragma once
// Plays one clip on a scene object. The audio system of the object's engine mixes every playing
// source once per frame and moves its time on by the frame's unscaled time, exactly as far as the
// samples a device would have played: a 2-second clip played in frame 0 ends in the frame whose
// clock reaches 2 seconds, whether the sound goes to a sound card or nowhere. A source started
// during a frame is first heard in the next one.
//
// Sound is not placed in space: every source is heard alike wherever it is.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/audio_channel.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/fader.h"
#include "platform/engine/component.h"

namespace orvo::audio {

class AudioSystem;
class Mixer;

class AudioSource final : public engine::Component {
 public:
  explicit AudioSource(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "AudioSource"; }

  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // heard clamped to 0..1
  float pitch = 1;   // playback speed: 2 plays the clip in half its length; not above 0 holds it still
  bool loop = false;
  bool playOnAwake = true;  // plays whenever it is enabled
  bool mute = false;
  AudioChannel channel = AudioChannel::SoundEffects;

  // From where the time stands (the start, unless SetTime moved it); a paused source goes on from
  // where it was paused, a playing one starts again. Nothing plays without a clip, or when no
  // audio system runs on this engine (logged once per source).
  void Play();
  // The same after `seconds` of silence, during which the source counts as playing at time 0.
  void PlayDelayed(float seconds);
  // Back to time 0.
  void Stop();
  void Pause();
  void UnPause();

  // Playing or waiting out its delay; false while paused.
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  // Seconds into the clip.
  float time() const;
  // Moves to `seconds` into the clip (clamped to its length).
  void SetTime(float seconds);

  // A gain the source is heard under besides its own volume (the player that owns it).
  void SetOutputGain(std::shared_ptr<const Fader> gain) { outputGain_ = std::move(gain); }
  const std::shared_ptr<const Fader>& outputGain() const { return outputGain_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  friend class Mixer;
  enum class State { Stopped, Playing, Paused };

  void Begin(std::int64_t delayFrames);

  State state_ = State::Stopped;
  double position_ = 0;           // in frames of the clip
  std::int64_t delayFrames_ = 0;  // output frames of silence still to wait
  std::int64_t startFrame_ = -1;  // the engine frame it was started in
  float lastGain_ = -1;           // the gain it was last mixed at; below 0 before the first mix
  bool warnedNoSystem_ = false;
  std::shared_ptr<const Fader> outputGain_;
};

}  // namespace orvo::audio
