#pragma once
// Where mixed sound goes. The runner chooses: the null device, which takes the frames and plays
// nothing (headless runs, tests), or the machine's sound card through SDL. Either way the mixer
// produces the same frames at the same times, so everything timed by sound behaves alike.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvo::audio {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::string_view name() const = 0;
  // True for the null device: nothing is heard.
  virtual bool isNull() const = 0;
  // Frames of stereo (left, right) at the mixer's rate, full scale -1..1.
  virtual void Write(std::span<const float> frames) = 0;
};

class NullAudioDevice final : public AudioDevice {
 public:
  // `keep`: hold on to every frame written, for whoever wants to look at the sound.
  explicit NullAudioDevice(bool keep = false) : keep_(keep) {}
  std::string_view name() const override { return "null"; }
  bool isNull() const override { return true; }
  void Write(std::span<const float> frames) override;

  std::uint64_t framesWritten() const { return framesWritten_; }
  // Every value written since the last Clear, when keeping (left, right, left, right…).
  const std::vector<float>& kept() const { return kept_; }
  void Clear() { kept_.clear(); }

 private:
  bool keep_;
  std::uint64_t framesWritten_ = 0;
  std::vector<float> kept_;
};

class AudioDeviceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The sound card through SDL, taking stereo frames at `sampleRate`; SDL converts them to what the
// card wants. `driver` names an SDL audio driver ("pulseaudio", "alsa", "dummy"…); empty lets SDL
// choose. Throws AudioDeviceError when there is no card to open.
std::unique_ptr<AudioDevice> OpenSoundCard(int sampleRate, const std::string& driver = "");

enum class AudioOutput {
  Null,       // nothing is heard
  SoundCard,  // the machine's sound card, or the null device when there is none
};

// The device an output asks for. A sound card that cannot be opened falls back to the null device
// with one warning: a machine without sound still plays the game.
std::unique_ptr<AudioDevice> OpenAudioDevice(AudioOutput output, int sampleRate, const std::string& driver = "");

}  // namespace orvo::audio
