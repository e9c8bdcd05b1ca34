/*
 * Turns sound files into clips, and clips back into files, through libsndfile. Decoding checks the
 * shape the header claims, gathers the samples piece by piece and passes them to the clip's
 * constructor, which holds clips built straight from samples to the same rules. Trouble with a
 * file is thrown as AudioFileError, while bad arguments to the constructor give
 * std::invalid_argument.
 */
#include "platform/audio/audio_clip.h"

#include <sndfile.h>

#include <system_error>
#include <utility>

namespace orvo::audio {

namespace {

// Closes the file on every way out of the functions below, their throws included.
struct SndFile {
  SNDFILE* handle = nullptr;
  ~SndFile() {
    if (handle) sf_close(handle);
  }
};

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
  if (sampleRate_ <= 0) throw std::invalid_argument("a clip's sample rate is more than 0");
  if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("a clip is mono or stereo");
  // Comes after the channel check, which keeps the divisor from being 0. Seven stereo values leave
  // half a frame and are refused; eight make 4 frames, and an empty list passes with 0.
  if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
    throw std::invalid_argument("a clip's samples are whole frames");
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

std::shared_ptr<const AudioClip> DecodeAudioFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) throw AudioFileError("does not exist");
  SF_INFO info{};
  SndFile sound{sf_open(file.c_str(), SFM_READ, &info)};
  // There is no handle to ask after a failed open, so the null handle fetches the library's last
  // open error.
  if (!sound.handle) throw AudioFileError(std::string("cannot be decoded: ") + sf_strerror(nullptr));
  if (info.channels != 1 && info.channels != 2)
    throw AudioFileError("has " + std::to_string(info.channels) + " channels; sounds are mono or stereo");
  if (info.samplerate <= 0 || info.frames <= 0) throw AudioFileError("holds no sound");

  // Read in pieces rather than trusting the frame count of a header that may be damaged.
  const auto channels = static_cast<std::size_t>(info.channels);
  constexpr sf_count_t kPiece = 16384;
  std::vector<float> samples;
  for (;;) {
    // Grows by a whole piece, then trims to what was read. A stereo file of 20000 frames reads
    // 16384 and then 3616, leaving 40000 values; the short second read ends the loop.
    const std::size_t at = samples.size();
    samples.resize(at + static_cast<std::size_t>(kPiece) * channels);
    const sf_count_t read = sf_readf_float(sound.handle, samples.data() + at, kPiece);
    samples.resize(at + static_cast<std::size_t>(read > 0 ? read : 0) * channels);
    if (read < kPiece) break;
  }
  if (samples.empty()) throw AudioFileError(std::string("cannot be decoded: ") + sf_strerror(sound.handle));
  return std::make_shared<const AudioClip>(file.stem().string(), info.samplerate, info.channels, std::move(samples));
}

void WriteAudioFile(const std::filesystem::path& file, const AudioClip& clip, AudioFileFormat format,
                    double quality) {
  SF_INFO info{};
  info.samplerate = clip.sampleRate();
  info.channels = clip.channels();
  info.format = format == AudioFileFormat::Wav16 ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16)
                                                 : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  SndFile sound{sf_open(file.c_str(), SFM_WRITE, &info)};
  if (!sound.handle) throw AudioFileError(std::string("cannot write the sound: ") + sf_strerror(nullptr));
  // The quality has to be set before the first samples are written.
  if (format == AudioFileFormat::OggVorbis)
    sf_command(sound.handle, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  // Samples beyond full scale would wrap around in 16-bit files instead of clipping.
  sf_command(sound.handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  const auto frames = static_cast<sf_count_t>(clip.frames());
  // A count short of the clip's frames, as on a full disk, is a failure.
  if (sf_writef_float(sound.handle, clip.samples().data(), frames) != frames)
    throw AudioFileError(std::string("cannot write the sound: ") + sf_strerror(sound.handle));
}

}  // namespace orvo::audio
