// The sound card through SDL's audio device. Frames are queued from the main thread after each
// frame's mix (no callback thread), so the mixer stays on the engine's one thread and clock.
#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/audio/audio_device.h"

namespace orvo::audio {

namespace {

// A frame loop that falls behind leaves the card waiting; one that runs ahead (a window that is
// not drawn) would queue without end, so what goes beyond this much is dropped.
constexpr double kMostQueuedSeconds = 0.25;
// Silence queued at the start, so that the first frames' jitter does not starve the card.
constexpr double kLeadSeconds = 0.05;

class SoundCard final : public AudioDevice {
 public:
  SoundCard(int sampleRate, const std::string& driver) {
    // The hint is process-wide; it is put back once the driver is chosen.
    const char* previous = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    const std::string kept = previous ? previous : "";
    if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!driver.empty()) {
      if (previous)
        SDL_SetHint(SDL_HINT_AUDIODRIVER, kept.c_str());
      else
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (initialised != 0) throw AudioDeviceError(SDL_GetError());

    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) {
      const std::string error = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      throw AudioDeviceError(error);
    }
    const char* name = SDL_GetCurrentAudioDriver();
    name_ = std::string("SDL ") + (name ? name : "audio");
    bytesPerSecond_ = static_cast<std::size_t>(sampleRate) * 2 * sizeof(float);
    const std::vector<float> lead(static_cast<std::size_t>(kLeadSeconds * sampleRate) * 2, 0.0f);
    SDL_QueueAudio(device_, lead.data(), static_cast<Uint32>(lead.size() * sizeof(float)));
    SDL_PauseAudioDevice(device_, 0);
  }
  ~SoundCard() override {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SoundCard(const SoundCard&) = delete;
  SoundCard& operator=(const SoundCard&) = delete;

  std::string_view name() const override { return name_; }
  bool isNull() const override { return false; }

  void Write(std::span<const float> frames) override {
    const auto most = static_cast<std::size_t>(kMostQueuedSeconds * static_cast<double>(bytesPerSecond_));
    const std::size_t queued = SDL_GetQueuedAudioSize(device_);
    if (queued >= most) return;
    const std::size_t bytes = std::min(frames.size_bytes(), (most - queued) / (2 * sizeof(float)) * 2 * sizeof(float));
    SDL_QueueAudio(device_, frames.data(), static_cast<Uint32>(bytes));
  }

 private:
  SDL_AudioDeviceID device_ = 0;
  std::string name_;
  std::size_t bytesPerSecond_ = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSoundCard(int sampleRate, const std::string& driver) {
  return std::make_unique<SoundCard>(sampleRate, driver);
}

}  // namespace orvo::audio
