// Measures and authoring checks of sound records and music tracks, and the audio library's names.
#include "audio/sfx_object_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/audio_library.h"
#include "audio/track_request.h"
#include "content/assets.h"
#include "content/resources.h"
#include "content/type_registry.h"
#include "framework/exceptions.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/settings_types.h"
#include "sound_rig.h"
#include "support/temp_folder.h"

namespace orvo {
namespace {

using test::SoundRig;

TEST(SFXObjectExtensions, TheLengthIsTheFirstLayersClip) {
  // A one-layer record whose clip lasts 2.5 seconds. The expected length depends on this layer
  // staying at index 0.
  auto hum = SoundRig::Record("hum", 2.5);
  // The second layer is much longer on purpose. With clips of 2.5 and 9 seconds the answer must be
  // 2.5, neither the longest (9) nor the sum (11.5).
  hum->sound.layers.push_back({"Long", audio::test::ConstantClip("long", 0.1f, 9, 8000), 1, 1, 0});
  EXPECT_FLOAT_EQ(*SFXObjectExtensions::Length(hum.get()), 2.5f);

  auto none = std::make_unique<content::SFXObject>();
  // An absent length is reported as nullopt, not as 0 and not by throwing, so callers can pass a
  // null record or one without layers.
  EXPECT_EQ(SFXObjectExtensions::Length(nullptr), std::nullopt);
  EXPECT_EQ(SFXObjectExtensions::Length(none.get()), std::nullopt);
  // Here a first layer exists but holds no clip, which must give the same nullopt as having no
  // layers.
  none->sound.layers = {{"Empty", nullptr, 1, 1, 0}};
  EXPECT_EQ(SFXObjectExtensions::Length(none.get()), std::nullopt);

  // A request's length is its own when above 0, else the clip's.
  auto lengthOf = [](content::SFXObject* record, float length) { return TrackRequest{record, length}.Length(); };
  EXPECT_FLOAT_EQ(*lengthOf(hum.get(), 7), 7);
  EXPECT_FLOAT_EQ(*lengthOf(hum.get(), 0), 2.5f);
  EXPECT_FLOAT_EQ(*lengthOf(hum.get(), -1), 2.5f);
  // With no length of its own and no clip to fall back on, the request has no length either.
  EXPECT_EQ(lengthOf(none.get(), 0), std::nullopt);
}

TEST(SFXObjectExtensions, ValidationNamesTheFirstLayerWithoutAFile) {
  auto door = SoundRig::Record("latch", 1);
  door->sound.name = "Door";
  // The single layer made by the rig has a clip, so validation must stay silent until the broken
  // layers are added.
  EXPECT_NO_THROW(SFXObjectExtensions::Validate(*door));
  // Layers 1 and 2 both lack a clip. Validation stops at the earlier one, so the message carries
  // index 1, counted from 0, and the name `Creak`, and `Slam` is never reported.
  door->sound.layers.push_back({"Creak", nullptr, 1, 1, 0});
  door->sound.layers.push_back({"Slam", nullptr, 1, 1, 0});
  try {
    SFXObjectExtensions::Validate(*door);
    FAIL() << "a layer without a clip passed";
  } catch (const ValidateException& error) {
    EXPECT_STREQ(error.what(), "Door Layer[1] `Creak` has no sound file attached.");
  }
}

TEST(TrackExtensions, ValidationNamesTheFirstEditionWithoutASoundtrack) {
  // A missing track is accepted as valid; only a track that exists has its editions checked.
  EXPECT_NO_THROW(TrackExtensions::Validate(nullptr));
  content::MusicTrack music;
  // Edition 0 has a clip and edition 1 has none, so the expected index is 1. Unlike the layer
  // message, this one leaves out the edition's name.
  music.track.editions = {{"Calm", audio::test::ConstantClip("calm", 0.1f, 1, 8000), 1}, {"Tense", nullptr, 1}};
  try {
    TrackExtensions::Validate(&music);
    FAIL() << "an edition without a soundtrack passed";
  } catch (const ValidateException& error) {
    EXPECT_STREQ(error.what(), "Soundtrack[1] can not be null.");
  }
}

TEST(AudioLibrarySettings, NamesAndPlacesLibraryObjectsUnderTheSubmodule) {
  const test::TempFolder folder;
  folder.Write("Assets/Resources/Game Settings.asset", R"({"type": "GameSettings", "submodulePath": "Engine"})");
  content::TypeRegistry registry;
  RegisterSettingsTypes(registry);
  content::Assets assets(folder.path(), registry);
  // The settings are looked up through the installed assets, so this comes before the first call
  // that needs the submodule path `Engine`.
  content::Resources::Install(&assets);
  GameSettings::ResetInstanceForTests();

  EXPECT_EQ(AudioLibrarySettings::GetName("Open", "Wood", "short", "strong"), "Open-Wood-short-strong");
  EXPECT_EQ(AudioLibrarySettings::GetAudioLibraryPath(), "Assets/Engine/Audio Library");
  EXPECT_EQ(AudioLibrarySettings::GetLibraryObjectPath("Open", "Wood", "average", "average"),
            "Assets/Engine/Audio Library/Library Objects/Open-Wood-average-average.asset");
  EXPECT_EQ(AudioLibrarySettings::GetSFXObjectPath("Hit", "Metal", "long", "weak"),
            "Assets/Engine/Audio Library/SFX Tracks/Hit-Metal-long-weak.asset");

  // The assets object is local to this test, so the global pointer to it is cleared before it is
  // destroyed.
  content::Resources::Install(nullptr);
  GameSettings::ResetInstanceForTests();
}

}  // namespace
}  // namespace orvo
