#pragma once
// A decoded sound: 32-bit float samples, interleaved, mono or stereo, at the file's own rate.
// Clips are decoded once and shared (see clip_library.h); nothing changes a clip after decoding.
//
// Files are read and written through libsndfile, so a clip can come from any format it decodes
// (WAV and Ogg Vorbis among them). Writing exists for the tools and tests that make sounds.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvo::audio {

class AudioClip {
 public:
  // `samples` holds frames × channels values; channels is 1 or 2.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  // The file's name without folders and extension; the players name their sources after it.
  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::size_t frames() const { return frames_; }
  // Seconds of one play at pitch 1.
  double length() const { return static_cast<double>(frames_) / sampleRate_; }
  std::span<const float> samples() const { return samples_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::size_t frames_;
  std::vector<float> samples_;
};

// Why a file gave no clip: missing, unreadable, not a sound, or a shape clips do not take.
class AudioFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes a whole file. Throws AudioFileError whose message is what is wrong with the file, to
// follow its name ("does not exist", "cannot be decoded: …"), as the caller knows how to name it.
// A file cut short plays what it holds.
std::shared_ptr<const AudioClip> DecodeAudioFile(const std::filesystem::path& file);

enum class AudioFileFormat { Wav16, OggVorbis };

// Writes a clip; `quality` (0 smallest to 1 best) applies to Ogg Vorbis. Throws AudioFileError.
void WriteAudioFile(const std::filesystem::path& file, const AudioClip& clip, AudioFileFormat format,
                    double quality = 0.4);

}  // namespace orvo::audio
