/*
 * Counts the sound sent to the null device, keeps it on request, and picks the device for an
 * output setting.
 */
#include "platform/audio/audio_device.h"

#include "platform/log/log.h"

namespace orvo::audio {

void NullAudioDevice::Write(std::span<const float> frames) {
  // Two values make a frame, so 960 values count as 480.
  framesWritten_ += frames.size() / 2;
  if (keep_) kept_.insert(kept_.end(), frames.begin(), frames.end());
}

std::unique_ptr<AudioDevice> OpenAudioDevice(AudioOutput output, int sampleRate, const std::string& driver) {
  if (output == AudioOutput::SoundCard) {
    try {
      return OpenSoundCard(sampleRate, driver);
    } catch (const AudioDeviceError& error) {
      log::Warning(std::string("No sound card: ") + error.what() + ". Sound goes to the null device.");
    }
  }
  return std::make_unique<NullAudioDevice>();
}

}  // namespace orvo::audio
