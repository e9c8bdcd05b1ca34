// Clips decoded once per file, shared, and released when nothing holds them.
#include "platform/audio/clip_library.h"

#include <gtest/gtest.h>

#include <string>

#include "audio_rig.h"
#include "support/temp_folder.h"

namespace orvo::audio {
namespace {

// Loads clips through a `ClipLibrary` rooted in a temporary folder, which is filled anew for each
// test with the same short sound as WAV and as Ogg Vorbis. Holding or dropping the returned
// pointers decides what a release may remove, and `decodeCount` shows whether a load read the file
// again or shared a clip.
class ClipLibraryTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto clip = test::SineClip("hum", 220, 0.1, 8000, 0.5f);
    std::filesystem::create_directories(content_.path() / "Assets/Sounds");
    WriteAudioFile(content_.path() / "Assets/Sounds/hum.wav", *clip, AudioFileFormat::Wav16);
    WriteAudioFile(content_.path() / "Assets/Sounds/hum.ogg", *clip, AudioFileFormat::OggVorbis);
  }
  orvo::test::TempFolder content_;
};

TEST_F(ClipLibraryTest, DecodesEachFileOnceAndSharesIt) {
  ClipLibrary library(content_.path());
  const auto first = library.Load("Assets/Sounds/hum.wav");
  const auto again = library.Load("Assets/Sounds/hum.wav");
  const auto other = library.Load("Assets/Sounds/hum.ogg");
  // Compares pointers: the second load must return the very same clip, not an equal copy.
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  // Three loads of two paths, hence two decodes.
  EXPECT_EQ(library.decodeCount(), 2u);
  EXPECT_EQ(first->name(), "hum");
}

TEST_F(ClipLibraryTest, ReleasesOnlyWhatNothingHolds) {
  ClipLibrary library(content_.path());
  auto held = library.Load("Assets/Sounds/hum.wav");
  // The result is dropped at once, leaving the library as the clip's sole holder, so the release
  // below removes this one and spares `held`.
  library.Load("Assets/Sounds/hum.ogg");
  EXPECT_EQ(library.ReleaseUnused(), 1u);
  EXPECT_EQ(library.size(), 1u);
  EXPECT_EQ(library.Load("Assets/Sounds/hum.wav"), held);
  held.reset();
  EXPECT_EQ(library.ReleaseUnused(), 1u);
  EXPECT_EQ(library.size(), 0u);
  library.Load("Assets/Sounds/hum.wav");
  EXPECT_EQ(library.decodeCount(), 3u);  // decoded again once released
}

TEST_F(ClipLibraryTest, TheEnginesReleaseOfUnusedAssetsReleasesClips) {
  test::AudioRig rig(content_.path());
  auto held = rig.audio().clips().Load("Assets/Sounds/hum.wav");
  rig.audio().clips().Load("Assets/Sounds/hum.ogg");
  rig.engine().UnloadUnusedAssets();
  // The request alone releases nothing; the clip goes during the next tick.
  EXPECT_EQ(rig.audio().clips().size(), 2u);
  rig.Frames(1);
  EXPECT_EQ(rig.audio().clips().size(), 1u);
}

TEST_F(ClipLibraryTest, FaultsNameThePath) {
  ClipLibrary library(content_.path());
  // Starts with the marker of an Ogg file, so the fault lies in what follows it.
  content_.Write("Assets/Sounds/broken.ogg", "OggS but not really");
  auto message = [&](const std::string& path) {
    try {
      library.Load(path);
    } catch (const AudioFileError& error) {
      return std::string(error.what());
    }
    // Returned when nothing was thrown, so an unexpected success shows up as a text that does not
    // match.
    return std::string("loaded");
  };
  EXPECT_EQ(message("Assets/Sounds/missing.wav"), "the sound file `Assets/Sounds/missing.wav` does not exist");
  EXPECT_TRUE(message("Assets/Sounds/broken.ogg").starts_with("the sound file `Assets/Sounds/broken.ogg` cannot be decoded: "));
  EXPECT_TRUE(message("../hum.wav").starts_with("the sound file path `../hum.wav` is refused: "));
  EXPECT_TRUE(message("/tmp/hum.wav").starts_with("the sound file path `/tmp/hum.wav` is refused: "));
  // None of the failed loads may leave an entry behind.
  EXPECT_EQ(library.size(), 0u);
}

}  // namespace
}  // namespace orvo::audio
