// Sound records, groups, music tracks and audio sources as content writes them; their clips are
// decoded as they load.
#include "content/audio_types.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/audio_records.h"
#include "content/load_error.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "test_content.h"

namespace orvo::content::test {
namespace {

using ::testing::StartsWith;

// A content folder with two sounds, and a game set up to read it with an audio system running.
class AudioContent : public testing::Test {
 protected:
  AudioContent() {
    // 800 samples in one channel at 8000 per second make a clip of 0.1 seconds.
    std::vector<float> samples(800, 0.25f);
    const audio::AudioClip tone("tone", 8000, 1, samples);
    // The sound files are written straight to disk below, so their folder has to exist first.
    std::filesystem::create_directories(content_.root() / "Assets/Sounds");
    audio::WriteAudioFile(content_.root() / "Assets/Sounds/knock.wav", tone, audio::AudioFileFormat::Wav16);
    audio::WriteAudioFile(content_.root() / "Assets/Sounds/theme.ogg", tone, audio::AudioFileFormat::OggVorbis);
    // Begins with the marker of an Ogg page but holds no stream, so the file is found and then
    // fails to decode.
    content_.Write("Assets/Sounds/broken.ogg", "OggS, they said");
  }
  // The record and component types must be in the registry before a test loads anything that names
  // them.
  void SetUp() override { RegisterAudioTypes(h_.registry); }

  template <class T>
  T* Load(const std::string& path, const std::string& json) {
    // Give each call a path that has not been loaded yet: a file already held by the harness is
    // not read again.
    content_.Write(path, json);
    return h_.assets.Load<T>(path);
  }
  // The load error of a record file, or nothing when it loads.
  std::optional<LoadError> RecordError(const std::string& json) {
    // Reusing one path is fine here, because a failed load is not kept and the next call reads the
    // new text.
    content_.Write("Assets/Sounds/Bad.asset", json);
    try {
      h_.assets.Load("Assets/Sounds/Bad.asset");
    } catch (const LoadError& e) {
      return e;
    }
    // Reached only when the load went through. It marks the test as failed but lets it go on, so
    // callers must check the result before using it.
    ADD_FAILURE() << "loaded: " << json;
    return std::nullopt;
  }

  // The order of these members matters: the harness needs the folder's root, and the audio system
  // needs the harness's engine. They are destroyed in reverse, the audio system first.
  TempContent content_;
  Harness h_{content_.root()};
  audio::AudioSystem audio_{h_.engine};
};

TEST_F(AudioContent, ASoundRecordReadsItsLayersAndDecodesTheirClips) {
  const SFXObject* door = Load<SFXObject>("Assets/Sounds/Door.asset", R"({"type": "SFXObject",
    "volume": 0.5, "pitch": 1.25, "channel": "Voice",
    "layers": [{"name": "Knock", "clip": "Assets/Sounds/knock.wav", "volume": 0.8, "pitch": 0.5, "delay": 0.1},
               {"type": "SFXLayer", "name": "Hum", "clip": "Assets/Sounds/theme.ogg"},
               {"name": "Unfinished"}]})");
  const audio::Sound& sound = door->sound;
  // The JSON gives no name, so the sound takes it from the file, Door.asset.
  EXPECT_EQ(sound.name, "Door");
  EXPECT_FLOAT_EQ(sound.volume, 0.5f);
  EXPECT_FLOAT_EQ(sound.pitch, 1.25f);
  EXPECT_EQ(sound.channel, audio::AudioChannel::Voice);
  ASSERT_EQ(sound.layers.size(), 3u);
  EXPECT_EQ(sound.layers[0].name, "Knock");
  ASSERT_NE(sound.layers[0].clip, nullptr);
  // The clip is named after its file as well, not "tone" as it was called when written.
  EXPECT_EQ(sound.layers[0].clip->name(), "knock");
  EXPECT_EQ(sound.layers[0].clip->frames(), 800u);
  EXPECT_FLOAT_EQ(sound.layers[0].volume, 0.8f);
  EXPECT_FLOAT_EQ(sound.layers[0].pitch, 0.5f);
  EXPECT_FLOAT_EQ(sound.layers[0].delay, 0.1f);
  // The second layer sets neither volume nor delay, so these are the defaults. It also writes out
  // its type, which the other layers leave away.
  EXPECT_FLOAT_EQ(sound.layers[1].volume, 1);
  EXPECT_FLOAT_EQ(sound.layers[1].delay, 0);
  EXPECT_EQ(sound.layers[1].clip->name(), "theme");
  EXPECT_EQ(sound.layers[2].clip, nullptr);  // an authoring fault, not a load error
  // Layers are counted from 0 in the message, so the third one is `Layer[2]`.
  EXPECT_EQ(sound.Check(), "Door Layer[2] `Unfinished` has no sound file attached.");
  // 800 frames at 8000 per second are 0.1 seconds; the first layer's delay and the pitches are not
  // worked into this length.
  EXPECT_DOUBLE_EQ(*sound.Length(), 0.1);
}

TEST_F(AudioContent, RecordsNamingTheSameFileShareOneDecodedClip) {
  const SFXObject* a = Load<SFXObject>("Assets/Sounds/A.asset",
                                       R"({"type": "SFXObject", "layers": [{"clip": "Assets/Sounds/knock.wav"}]})");
  const SFXObject* b = Load<SFXObject>("Assets/Sounds/B.asset",
                                       R"({"type": "SFXObject", "layers": [{"clip": "Assets/Sounds/knock.wav"}]})");
  // Both layers must hold the same clip object, not two equal ones.
  EXPECT_EQ(a->sound.layers[0].clip, b->sound.layers[0].clip);
  // Counts decoding runs, so it would catch a file decoded twice even if one of the results were
  // then dropped.
  EXPECT_EQ(audio_.clips().decodeCount(), 1u);
  EXPECT_EQ(a->sound.channel, audio::AudioChannel::SoundEffects);
}

TEST_F(AudioContent, AGroupListsSoundRecords) {
  content_.Write("Assets/Sounds/Step.asset", R"({"type": "SFXObject", "layers": [{"clip": "Assets/Sounds/knock.wav"}]})");
  // Three ways to list a sound: a record in another file, a record of this file by its id, and one
  // written in place. `#Soft` comes before the record it names, so it can only be resolved once
  // the whole list is known.
  SFXGroup* steps = Load<SFXGroup>("Assets/Sounds/Steps.asset", R"({"type": "SFXGroup", "playOrder": "Sequence",
    "sounds": [{"asset": "Assets/Sounds/Step.asset"}, {"asset": "#Soft"},
               {"type": "SFXObject", "id": "Soft", "volume": 0.25, "layers": [{"clip": "Assets/Sounds/theme.ogg"}]}]})");
  ASSERT_EQ(steps->SoundCount(), 3u);
  EXPECT_EQ(steps->order, audio::SoundOrder::Sequence);
  EXPECT_EQ(steps->SoundAt(0).name, "Step");
  // The reference and the record written in place are one sound, so the group has three entries
  // but two different sounds.
  EXPECT_EQ(&steps->SoundAt(1), &steps->SoundAt(2));
  EXPECT_FLOAT_EQ(steps->SoundAt(1).volume, 0.25f);
  // A record inside another file takes its name from its id, where Step took it from its file.
  EXPECT_EQ(steps->SoundAt(1).name, "Soft");
  // A group that leaves out `playOrder` plays at random, and one without sounds still loads.
  EXPECT_EQ(Load<SFXGroup>("Assets/Sounds/Empty.asset", R"({"type": "SFXGroup"})")->order, audio::SoundOrder::Random);
}

TEST_F(AudioContent, AMusicTrackReadsItsEditions) {
  const MusicTrack* theme = Load<MusicTrack>("Assets/Sounds/Theme.asset", R"({"type": "MusicTrack",
    "loop": false, "fadeInTime": 2, "editionFadeTime": 0.5, "defaultEdition": 1,
    "editions": [{"name": "Calm", "soundtrack": "Assets/Sounds/theme.ogg"},
                 {"type": "MusicEdition", "name": "Tense", "soundtrack": "Assets/Sounds/knock.wav", "volume": 0.5},
                 {"name": "Missing"}]})");
  const audio::MusicTrack& track = theme->track;
  EXPECT_EQ(track.name, "Theme");
  EXPECT_FALSE(track.loop);
  EXPECT_FLOAT_EQ(track.fadeInTime, 2);
  EXPECT_FLOAT_EQ(track.editionFadeTime, 0.5f);
  // An index counted from 0, so 1 picks "Tense", the second edition.
  EXPECT_EQ(track.defaultEdition, 1);
  ASSERT_EQ(track.editions.size(), 3u);
  EXPECT_EQ(track.editions[0].soundtrack->name(), "theme");
  EXPECT_FLOAT_EQ(track.editions[1].volume, 0.5f);
  // An edition without a soundtrack loads, like a layer without a clip, and is reported only when
  // the track is checked.
  EXPECT_EQ(track.Check(), "Soundtrack[2] can not be null.");
}

// One faulty record and the error it must give. The text in `what` only labels the case in the
// test's output.
struct BadRecord {
  const char* what;
  std::string json;
  // The path to the fault inside the record, with list entries counted from 0: the second layer's
  // clip is `layers[1].clip`.
  std::string field;
  std::string problem;  // the start of it
};

TEST_F(AudioContent, FaultsNameTheFileTheRecordAndTheField) {
  // Each record has one fault, so the reported field is unambiguous. Some faults show only against
  // the rest of the record: `defaultEdition` 1 is refused for a track with one edition, where only
  // 0 is valid.
  const BadRecord cases[] = {
      {"missing file", R"({"type": "SFXObject", "layers": [{"name": "A", "clip": "Assets/Sounds/knock.wav"},
                                                          {"name": "B", "clip": "Assets/Sounds/gone.wav"}]})",
       "layers[1].clip", "the sound file `Assets/Sounds/gone.wav` does not exist"},
      {"damaged file", R"({"type": "SFXObject", "layers": [{"clip": "Assets/Sounds/broken.ogg"}]})", "layers[0].clip",
       "the sound file `Assets/Sounds/broken.ogg` cannot be decoded: "},
      {"refused path", R"({"type": "SFXObject", "layers": [{"clip": "../outside.wav"}]})", "layers[0].clip",
       "the sound file path `../outside.wav` is refused: "},
      {"unknown layer field", R"({"type": "SFXObject", "layers": [{"clip": "Assets/Sounds/knock.wav", "loud": 1}]})",
       "layers[0].loud", "unknown field; SFXLayer has name, clip, volume, pitch, delay"},
      {"layer of another type", R"({"type": "SFXObject", "layers": [{"type": "MusicEdition"}]})", "layers[0].type",
       "expected `SFXLayer` or no type"},
      {"layer not an object", R"({"type": "SFXObject", "layers": ["Assets/Sounds/knock.wav"]})", "layers[0]",
       "expected an object"},
      {"layers not a list", R"({"type": "SFXObject", "layers": {"clip": "Assets/Sounds/knock.wav"}})", "layers",
       "expected a list"},
      {"loud layer", R"({"type": "SFXObject", "layers": [{"volume": 1.5}]})", "layers[0].volume",
       "a volume is between 0 and 1"},
      {"layer pitch of 0", R"({"type": "SFXObject", "layers": [{"pitch": 0}]})", "layers[0].pitch",
       "a pitch is more than 0"},
      {"early layer", R"({"type": "SFXObject", "layers": [{"delay": -1}]})", "layers[0].delay",
       "a time cannot be less than 0 seconds"},
      {"clip not a path", R"({"type": "SFXObject", "layers": [{"clip": 3}]})", "layers[0].clip", "expected a string"},
      {"record volume", R"({"type": "SFXObject", "volume": -0.1})", "volume", "a volume is between 0 and 1"},
      {"unknown channel", R"({"type": "SFXObject", "channel": "Ambience"})", "channel",
       "unknown value `Ambience`; the values are SoundEffects (0), Music (1), Voice (2)"},
      {"empty group entry", R"({"type": "SFXGroup", "sounds": [null]})", "sounds[0]",
       "a sound group lists sound records, not null"},
      {"group of tracks", R"({"type": "SFXGroup", "sounds": [{"type": "MusicTrack"}]})", "sounds[0]",
       "expected a SFXObject, got a MusicTrack"},
      {"missing soundtrack", R"({"type": "MusicTrack", "editions": [{"soundtrack": "Assets/Sounds/none.ogg"}]})",
       "editions[0].soundtrack", "the sound file `Assets/Sounds/none.ogg` does not exist"},
      {"edition out of range", R"({"type": "MusicTrack", "defaultEdition": 1, "editions": [{}]})", "defaultEdition",
       "the track has 1 editions, counted from 0"},
      {"edition without a track", R"({"type": "MusicTrack", "defaultEdition": 1})", "defaultEdition",
       "the track has 0 editions, counted from 0"},
      {"slow fade", R"({"type": "MusicTrack", "editionFadeTime": -2})", "editionFadeTime",
       "a time cannot be less than 0 seconds"},
  };
  for (const BadRecord& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<LoadError> e = RecordError(c.json);
    // A case that loaded has already been reported by RecordError; skipping it keeps the remaining
    // cases running.
    if (!e) continue;
    EXPECT_EQ(e->file(), "Assets/Sounds/Bad.asset");
    EXPECT_EQ(e->field(), c.field);
    // Only the start is compared, since some problems, such as a failed decode, go on with details
    // after the colon.
    EXPECT_THAT(e->problem(), StartsWith(c.problem));
  }
  EXPECT_EQ(h_.assets.fileCount(), 0u);  // nothing of a failed load stays
}

// The table above checks the parts of an error one by one; this checks how they are joined: file,
// record type, field, problem.
TEST_F(AudioContent, AMissingClipsMessageReadsWhole) {
  const std::optional<LoadError> e =
      RecordError(R"({"type": "SFXObject", "layers": [{"clip": "Assets/Sounds/gone.wav"}]})");
  ASSERT_TRUE(e);
  EXPECT_STREQ(e->what(),
               "Assets/Sounds/Bad.asset: SFXObject: field `layers[0].clip`: "
               "the sound file `Assets/Sounds/gone.wav` does not exist");
}

TEST_F(AudioContent, ASourceInASceneHoldsItsClipUntilTheSceneGoes) {
  // Fan sets its fields to values that differ from the defaults, and Plain sets none, so the
  // checks below tell a field that was read from one that was ignored.
  content_.Write("Assets/Room.scene", R"({"objects": [
    {"name": "Fan", "components": [{"type": "AudioSource", "clip": "Assets/Sounds/knock.wav", "volume": 0.5,
      "pitch": 2, "loop": true, "playOnAwake": false, "mute": true, "channel": "Music"}]},
    {"name": "Ears", "components": [{"type": "AudioListener"}]},
    {"name": "Plain", "components": [{"type": "AudioSource"}]}]})");
  engine::Scene& scene = h_.LoadScene("Assets/Room.scene");
  const auto& fan = *scene.Find("Fan")->GetComponent<audio::AudioSource>();
  EXPECT_EQ(fan.clip->name(), "knock");
  EXPECT_FLOAT_EQ(fan.volume, 0.5f);
  EXPECT_FLOAT_EQ(fan.pitch, 2);
  EXPECT_TRUE(fan.loop);
  EXPECT_FALSE(fan.playOnAwake);
  EXPECT_TRUE(fan.mute);
  EXPECT_EQ(fan.channel, audio::AudioChannel::Music);
  // Looping alone does not start a source; with `playOnAwake` off it stays silent after the scene
  // has loaded.
  EXPECT_FALSE(fan.isPlaying());
  EXPECT_NE(scene.Find("Ears")->GetComponent<audio::AudioListener>(), nullptr);
  const auto& plain = *scene.Find("Plain")->GetComponent<audio::AudioSource>();
  EXPECT_EQ(plain.clip, nullptr);
  EXPECT_TRUE(plain.playOnAwake);
  EXPECT_EQ(plain.channel, audio::AudioChannel::SoundEffects);

  // `fan` and `plain` refer to components of this scene and must not be used from here on.
  h_.engine.scenes().UnloadSceneAsync("Assets/Room.scene");
  h_.engine.UnloadUnusedAssets();
  // Both calls only ask for the work. The clip is still held until the engine's next tick carries
  // it out.
  EXPECT_EQ(audio_.clips().size(), 1u);
  // One tick is enough for both: the scene goes and lets go of the clip, and the clip, now unused,
  // is dropped.
  h_.engine.Tick(0.02f);
  EXPECT_EQ(audio_.clips().size(), 0u);
}

TEST_F(AudioContent, ASourceThatPlaysOnAwakeStartsWithItsScene) {
  // Leaves out `playOnAwake`, which is on by default.
  content_.Write("Assets/Room.scene", R"({"objects": [
    {"name": "Hum", "components": [{"type": "AudioSource", "clip": "Assets/Sounds/knock.wav", "loop": true}]}]})");
  engine::Scene& scene = h_.LoadScene("Assets/Room.scene");
  // The test makes no tick of its own, so the source must have started by the time LoadScene
  // returns.
  EXPECT_TRUE(scene.Find("Hum")->GetComponent<audio::AudioSource>()->isPlaying());
}

TEST_F(AudioContent, ASceneSourcesMissingClipFailsTheScene) {
  // BuildError is given the root but no file name; the scene it builds is written to this path.
  content_.Write("Assets/Bad.scene", R"({"objects": [
    {"name": "Radio", "components": [{"type": "AudioSource", "clip": "Assets/Sounds/gone.ogg"}]}]})");
  engine::Scene& scene = h_.engine.scenes().CreateScene("Test");
  const std::optional<LoadError> e = BuildError(h_, content_.root(), scene);
  ASSERT_TRUE(e);
  // Components are counted from 1 in an object's path, unlike list entries in a field's path,
  // which start at 0.
  EXPECT_EQ(e->objectPath(), "Radio (component 1, AudioSource)");
  EXPECT_EQ(e->field(), "clip");
  EXPECT_EQ(e->problem(), "the sound file `Assets/Sounds/gone.ogg` does not exist");
}

TEST(AudioTypes, TheSampleGamesSoundsLoadWithoutFaults) {
  // Reads the demo content from the source tree, so the test depends on the files there and writes
  // nothing.
  const std::filesystem::path root = std::filesystem::path(ORVO_SOURCE_DIR) / "content/demo";
  Harness h(root);
  RegisterAudioTypes(h.registry);
  // Must be running before the first load, because clips are decoded while their records load.
  audio::AudioSystem audio(h.engine);
  int records = 0;
  std::vector<std::string> faults;
  // Collects the faults instead of stopping at the first, so that one run lists them all.
  auto check = [&](const std::optional<std::string>& fault) {
    if (fault) faults.push_back(*fault);
  };
  // Looks at this folder only, not at folders below it, and skips everything that is not a record,
  // such as the sound files.
  for (const auto& entry : std::filesystem::directory_iterator(root / "Assets/Demo/Audio")) {
    if (entry.path().extension() != ".asset") continue;
    // Load wants a path relative to the content root, so it is put together from the file name,
    // not taken from the directory entry.
    const Record* record = h.assets.Load("Assets/Demo/Audio/" + entry.path().filename().string());
    ++records;
    // A cast to the wrong type gives null, so only the matching check runs. For a group each
    // listed sound is checked, which covers sounds written inside the group's own file.
    if (const auto* sound = dynamic_cast<const SFXObject*>(record)) check(sound->sound.Check());
    if (const auto* group = dynamic_cast<const SFXGroup*>(record))
      for (std::size_t i = 0; i < group->SoundCount(); ++i) check(group->SoundAt(i).Check());
    if (const auto* music = dynamic_cast<const MusicTrack*>(record)) check(music->track.Check());
  }
  // Guards against an empty run: with no records found, the list of faults would be empty too and
  // prove nothing.
  EXPECT_GE(records, 5);
  // Comparing with an empty list, not just its size, makes a failure print the faults themselves.
  EXPECT_EQ(faults, std::vector<std::string>{});
  // This number has to be raised when the demo's records come to name another sound file.
  EXPECT_EQ(audio.clips().decodeCount(), 6u);  // every file once, however many records name it
}

TEST(AudioTypes, WithoutAnAudioSystemSoundsCannotBeRead) {
  TempContent content;
  // The sound file is never written, yet the expected error is about the audio system: that is
  // checked before the file is looked for.
  content.Write("Assets/Knock.asset", R"({"type": "SFXObject", "layers": [{"clip": "Assets/knock.wav"}]})");
  Harness h(content.root());
  // The types are registered, so the record is understood and the load gets as far as the clip.
  RegisterAudioTypes(h.registry);
  try {
    h.assets.Load("Assets/Knock.asset");
    FAIL() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.field(), "layers[0].clip");
    EXPECT_EQ(e.problem(), "the sound file `Assets/knock.wav` cannot be read: no audio system is running");
  }
}

}  // namespace
}  // namespace orvo::content::test
