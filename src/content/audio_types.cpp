/*
 * Tells the registry how to fill the audio components and records from JSON, and gives AudioSource
 * the methods that can be looked up by name. The readers store values in the audio platform's own
 * structs and check ranges right after reading, failing at the path of the field concerned. Clips
 * are loaded during the read, so an audio system has to be running before content that names a
 * clip is loaded.
 */
#include "content/audio_types.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "content/audio_records.h"
#include "content/field_reader.h"
#include "content/json_file.h"
#include "content/list_item.h"
#include "content/method_registry.h"
#include "content/type_registry.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"

namespace orvo::content {

namespace {

using audio::AudioChannel;

// Shared by SFXObject and AudioSource, so both accept the same spellings.
constexpr EnumName<AudioChannel> kChannelNames[] = {
    {"SoundEffects", AudioChannel::SoundEffects}, {"Music", AudioChannel::Music}, {"Voice", AudioChannel::Voice}};

// Decodes the clip a field names (through the running audio system, which shares it with every
// other field naming the same file); a file that is missing or does not decode fails the load at
// that field.
std::shared_ptr<const audio::AudioClip> LoadClip(const FieldReader& r, std::string_view field,
                                                 const std::string& path) {
  audio::AudioSystem* system = audio::AudioSystem::Current();
  if (!system) r.Fail(field, "the sound file `" + path + "` cannot be read: no audio system is running");
  // Turns an AudioFileError into a failure at the field; other exceptions pass through unchanged.
  try {
    return system->clips().Load(path);
  } catch (const audio::AudioFileError& error) {
    r.Fail(field, error.what());
  }
}

// Checks a value that was already read; 0 and 1 both pass. The negated form, used in the pitch and
// time checks too, also refuses NaN.
void ReadVolume(const FieldReader& r, std::string_view field, float volume) {
  if (!(volume >= 0 && volume <= 1)) r.Fail(field, "a volume is between 0 and 1");
}
// Unlike a volume or a time, a pitch of exactly 0 is refused.
void ReadPitch(const FieldReader& r, std::string_view field, float pitch) {
  if (!(pitch > 0)) r.Fail(field, "a pitch is more than 0");
}
void ReadSeconds(const FieldReader& r, std::string_view field, float seconds) {
  if (!(seconds >= 0)) r.Fail(field, "a time cannot be less than 0 seconds");
}

// An empty path gives a null clip instead of a failure, so a layer or edition may load without a
// sound file.
std::shared_ptr<const audio::AudioClip> Clip(const FieldReader& r, const ListItem& fields, std::string_view key) {
  const std::string path = fields.Text(key);
  return path.empty() ? nullptr : LoadClip(r, fields.Path(key), path);
}

void ReadSFXObject(SFXObject& record, FieldReader& r) {
  audio::Sound& sound = record.sound;
  // The name comes from the record itself, not from a field read here.
  sound.name = record.name();
  ReadList(r, "layers", [&](const Json& item, const std::string& at) {
    const ListItem fields(r, item, at, "SFXLayer", {"name", "clip", "volume", "pitch", "delay"});
    audio::SoundLayer layer;
    layer.name = fields.Text("name");
    layer.clip = Clip(r, fields, "clip");
    // The struct's initial value serves as the fallback, so a missing field keeps the default, and
    // the range check then runs on that default.
    layer.volume = fields.Number("volume", layer.volume);
    ReadVolume(r, fields.Path("volume"), layer.volume);
    layer.pitch = fields.Number("pitch", layer.pitch);
    ReadPitch(r, fields.Path("pitch"), layer.pitch);
    layer.delay = fields.Number("delay", layer.delay);
    ReadSeconds(r, fields.Path("delay"), layer.delay);
    sound.layers.push_back(std::move(layer));
  });
  r.Read("volume", sound.volume);
  ReadVolume(r, "volume", sound.volume);
  r.Read("pitch", sound.pitch);
  ReadPitch(r, "pitch", sound.pitch);
  r.ReadEnum("channel", sound.channel, std::span<const EnumName<AudioChannel>>(kChannelNames));
}

void ReadMusicTrack(MusicTrack& record, FieldReader& r) {
  audio::MusicTrack& track = record.track;
  track.name = record.name();
  // Read before `defaultEdition`, which is checked against the number of editions collected here.
  ReadList(r, "editions", [&](const Json& item, const std::string& at) {
    const ListItem fields(r, item, at, "MusicEdition", {"name", "soundtrack", "volume"});
    audio::MusicEdition edition;
    edition.name = fields.Text("name");
    edition.soundtrack = Clip(r, fields, "soundtrack");
    edition.volume = fields.Number("volume", edition.volume);
    ReadVolume(r, fields.Path("volume"), edition.volume);
    track.editions.push_back(std::move(edition));
  });
  r.Read("loop", track.loop);
  r.Read("fadeInTime", track.fadeInTime);
  ReadSeconds(r, "fadeInTime", track.fadeInTime);
  r.Read("editionFadeTime", track.editionFadeTime);
  ReadSeconds(r, "editionFadeTime", track.editionFadeTime);
  r.Read("defaultEdition", track.defaultEdition);
  const auto count = static_cast<int>(track.editions.size());
  // With 3 editions, 0 to 2 pass and 3 fails. With none, 0 is still accepted, so a track without
  // editions can load with that index. The count is cast to int so that the comparison with the
  // index is signed.
  if (track.defaultEdition < 0 || (count > 0 && track.defaultEdition >= count) || (count == 0 && track.defaultEdition != 0))
    r.Fail("defaultEdition", "the track has " + std::to_string(count) + " editions, counted from 0");
}

}  // namespace

void RegisterAudioTypes(TypeRegistry& registry) {
  using audio::AudioSource;
  registry.Component<AudioSource>("AudioSource", [](AudioSource& c, FieldReader& r) {
    AssetPath clip;
    r.Read("clip", clip);
    // When no clip is named, the component's clip is left as it was and no audio system is needed.
    if (!clip.empty()) c.clip = LoadClip(r, "clip", clip.path);
    r.Read("volume", c.volume);
    ReadVolume(r, "volume", c.volume);
    r.Read("pitch", c.pitch);
    ReadPitch(r, "pitch", c.pitch);
    r.Read("loop", c.loop);
    r.Read("playOnAwake", c.playOnAwake);
    r.Read("mute", c.mute);
    r.ReadEnum("channel", c.channel, std::span<const EnumName<AudioChannel>>(kChannelNames));
  });
  registry.methods()
      .Declare<AudioSource>("AudioSource")
      .Method("Play", [](AudioSource& s) { s.Play(); })
      .Method("Stop", [](AudioSource& s) { s.Stop(); })
      .Method("Pause", [](AudioSource& s) { s.Pause(); })
      .Method("UnPause", [](AudioSource& s) { s.UnPause(); });
  // Registered without a reader function, as no fields are read for it here.
  registry.Component<audio::AudioListener>("AudioListener");

  registry.Record<SFXObject>("SFXObject", ReadSFXObject);
  registry.Record<SFXGroup>("SFXGroup", [](SFXGroup& group, FieldReader& r) {
    // References may resolve only once every file is read, so an empty entry is found by its JSON.
    PendingField written;
    r.Read("sounds", written);
    // A list whose second entry is null fails at "sounds[1]". A value that is missing or not a
    // list skips this loop and is left to the ordinary read below.
    if (const Json list = written.empty() ? Json() : Json::parse(written.json); list.is_array())
      for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].is_null()) r.Fail("sounds[" + std::to_string(i) + "]", "a sound group lists sound records, not null");
    r.Read("sounds", group.sounds);
    r.ReadEnum("playOrder", group.order,
               {{"Random", audio::SoundOrder::Random}, {"Sequence", audio::SoundOrder::Sequence}});
  });
  registry.Record<MusicTrack>("MusicTrack", ReadMusicTrack);
}

}  // namespace orvo::content
