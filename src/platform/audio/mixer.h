#pragma once
// Mixes the playing sources of one engine into stereo frames at a fixed rate, and moves each
// source's time on by exactly the frames mixed. The same code runs whatever device the frames go
// to, so a headless run and a windowed one hear (and time) the same sound.
//
// A source is heard at its volume × its output gain × its channel's volume × the master volume,
// each gain sliding across the block from the value it had at the end of the block before, so
// volume changes and fades do not click.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/audio_channel.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/fader.h"
#include "platform/engine/handle.h"

namespace orvo::audio {

class Mixer {
 public:
  explicit Mixer(int sampleRate);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int sampleRate() const { return sampleRate_; }

  // The listener's volumes: one per channel, and the master over all.
  Fader& channelVolume(AudioChannel channel) { return channels_[static_cast<int>(channel)]; }
  const Fader& channelVolume(AudioChannel channel) const { return channels_[static_cast<int>(channel)]; }
  Fader& masterVolume() { return master_; }
  // Moves the listener's volumes on; the audio system calls it before each block.
  void AdvanceFaders(double seconds);

  // A source that started playing; it is mixed until it stops.
  void Add(AudioSource& source);

  // Mixes `frames` frames into `out` (resized to frames × 2, left and right), advancing every
  // playing source. Sources started during engine frame `engineFrame` wait for the next block.
  void Mix(std::size_t frames, std::int64_t engineFrame, std::vector<float>& out);

  // Sources that are playing or paused.
  std::size_t activeCount() const { return active_.size(); }

 private:
  // False once the source has ended (or stopped, or gone).
  bool MixSource(AudioSource& source, std::span<float> out, std::size_t frames);

  int sampleRate_;
  std::array<Fader, kAudioChannelCount> channels_;
  Fader master_;
  std::vector<engine::Handle<AudioSource>> active_;
};

}  // namespace orvo::audio
