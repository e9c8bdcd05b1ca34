/*
 * Binds the audio components and the library record to the names that content uses for them. Each
 * registration pairs a type with a reader that fills its fields from the keys of the authored
 * data; types registered by name alone take no fields here. The strings are the contract with the
 * content, so renaming a C++ member is free, while changing a string also means changing the data.
 */
#include "audio/audio_manager_types.h"

#include "audio/audio_controller.h"
#include "audio/audio_library.h"
#include "audio/audio_listener_view.h"
#include "audio/audio_source_controller_view.h"
#include "audio/play_music_on_start.h"
#include "audio/video_player_controller_view.h"
#include "audio/volume_change.h"
#include "content/audio_records.h"
#include "content/field_reader.h"
#include "content/type_registry.h"

namespace orvo {

void RegisterAudioManagerTypes(content::TypeRegistry& registry) {
  using content::FieldReader;

  registry.Component<VolumeChange>("VolumeChange", [](VolumeChange& c, FieldReader& r) {
    r.Read("deltaTime", c.deltaTime);
    r.Read("deltaVolume", c.deltaVolume);
  });
  registry.Component<AudioController>("AudioController");
  // The track is read as required, unlike the plain reads elsewhere here, and the last argument
  // describes the key as a MusicTrack.
  registry.Component<PlayMusicOnStart>(
      "PlayMusicOnStart", [](PlayMusicOnStart& c, FieldReader& r) { r.Required("track", c.track); },
      R"({"track": {"type": "MusicTrack"}})");
  registry.Record<AudioLibraryObject>("AudioLibraryObject", [](AudioLibraryObject& record, FieldReader& r) {
    r.Read("sfxObject", record.sfxObject);
    // The clip is read as an asset path, and the record keeps just the path's text.
    content::AssetPath clip;
    r.Read("audioObject", clip);
    record.audioObject = clip.path;
    r.Read("action", record.action);
    r.Read("material", record.material);
    r.Read("length", record.length);
    r.Read("power", record.power);
  });

  // Volume-following sources.
  registry.Component<AudioSourceControllerView>(
      "AudioSourceControllerView", [](AudioSourceControllerView& view, FieldReader& r) {
        r.ReadEnum("audioType", view.audioType, AudioSourceTypeNames());
      });
  registry.Component<VideoPlayerControllerView>("VideoPlayerControllerView");
  registry.Component<AudioListenerView>("AudioListenerView");
}

}  // namespace orvo
