// orvo-transcode IN OUT [QUALITY]: rewrites a sound file as 16-bit WAV or Ogg Vorbis (by OUT's
// extension), for tools/make_sounds.py, which writes WAV only.
#include <iostream>
#include <string>

#include "platform/audio/audio_clip.h"

// Exits with 0 once OUT is written, 1 when decoding or writing raises an AudioFileError, and 2
// when the arguments are unusable.
int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: orvo-transcode IN OUT.{wav,ogg} [QUALITY 0..1]\n";
    return 2;
  }
  const std::filesystem::path in = argv[1], out = argv[2];
  // The match is case-sensitive and includes the dot, so "a.WAV" is refused, before IN is opened.
  const std::string extension = out.extension().string();
  if (extension != ".wav" && extension != ".ogg") {
    std::cerr << "orvo-transcode: " << out << " is neither .wav nor .ogg\n";
    return 2;
  }
  try {
    // Parsed ahead of decoding: "high" makes std::stod throw std::invalid_argument, which ends in
    // status 2 without reading IN. With no QUALITY the value is 0.1.
    const double quality = argc == 4 ? std::stod(argv[3]) : 0.1;
    const auto clip = orvo::audio::DecodeAudioFile(in);
    orvo::audio::WriteAudioFile(out, *clip,
                                extension == ".ogg" ? orvo::audio::AudioFileFormat::OggVorbis
                                                    : orvo::audio::AudioFileFormat::Wav16,
                                quality);
  } catch (const orvo::audio::AudioFileError& error) {
    std::cerr << "orvo-transcode: " << in << " -> " << out << ": " << error.what() << "\n";
    return 1;
  } catch (const std::invalid_argument&) {
    std::cerr << "orvo-transcode: the quality is a number from 0 to 1\n";
    return 2;
  }
  return 0;
}
