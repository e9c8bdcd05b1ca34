#include "content/audio_types.h"

#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "content/audio_records.h"
#include "content/field_reader.h"
#include "content/json_file.h"
#include "content/type_registry.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"

namespace orvo::content {

namespace {

using audio::AudioChannel;

constexpr EnumName<AudioChannel> kChannelNames[] = {
    {"SoundEffects", AudioChannel::SoundEffects}, {"Music", AudioChannel::Music}, {"Voice", AudioChannel::Voice}};

// Decodes the clip a field names (through the running audio system, which shares it with every
// other field naming the same file); a file that is missing or does not decode fails the load at
// that field.
std::shared_ptr<const audio::AudioClip> LoadClip(const FieldReader& r, std::string_view field,
                                                 const std::string& path) {
  audio::AudioSystem* system = audio::AudioSystem::Current();
  if (!system) r.Fail(field, "the sound file `" + path + "` cannot be read: no audio system is running");
  try {
    return system->clips().Load(path);
  } catch (const audio::AudioFileError& error) {
    r.Fail(field, error.what());
  }
}

void ReadVolume(const FieldReader& r, std::string_view field, float volume) {
  if (!(volume >= 0 && volume <= 1)) r.Fail(field, "a volume is between 0 and 1");
}
void ReadPitch(const FieldReader& r, std::string_view field, float pitch) {
  if (!(pitch > 0)) r.Fail(field, "a pitch is more than 0");
}
void ReadSeconds(const FieldReader& r, std::string_view field, float seconds) {
  if (!(seconds >= 0)) r.Fail(field, "a time cannot be less than 0 seconds");
}

// One plain object of a list (a layer, an edition): its fields by name, each failing the load at
// its own path ("layers[1].volume"). Its "type" may be left out.
class ListItem {
 public:
  ListItem(const FieldReader& r, const Json& item, std::string at, std::string_view type,
           std::initializer_list<std::string_view> known)
      : r_(r), item_(item), at_(std::move(at)) {
    if (!item.is_object()) r.Fail(at_, "expected an object, got " + Describe(item));
    for (const auto& [key, value] : item.items()) {
      if (key == "type") {
        if (value != type) r.Fail(Path(key), "expected `" + std::string(type) + "` or no type, got " + Describe(value));
        continue;
      }
      bool found = false;
      std::string names;
      for (std::string_view k : known) {
        found = found || k == key;
        names += (names.empty() ? "" : ", ") + std::string(k);
      }
      if (!found) r.Fail(Path(key), "unknown field; " + std::string(type) + " has " + names);
    }
  }

  std::string Path(std::string_view key) const { return at_ + "." + std::string(key); }

  const Json* Get(std::string_view key) const {
    const auto it = item_.find(key);
    return it == item_.end() || it->is_null() ? nullptr : &*it;
  }
  float Number(std::string_view key, float fallback) const {
    const Json* v = Get(key);
    if (!v) return fallback;
    if (!v->is_number()) r_.Fail(Path(key), "expected a number, got " + Describe(*v));
    return v->get<float>();
  }
  std::string Text(std::string_view key) const {
    const Json* v = Get(key);
    if (!v) return {};
    if (!v->is_string()) r_.Fail(Path(key), "expected a string, got " + Describe(*v));
    return v->get<std::string>();
  }
  std::shared_ptr<const audio::AudioClip> Clip(std::string_view key) const {
    const std::string path = Text(key);
    return path.empty() ? nullptr : LoadClip(r_, Path(key), path);
  }

 private:
  const FieldReader& r_;
  const Json& item_;
  std::string at_;
};

// A list of plain objects read through a pending field; `read` takes each item and its index.
template <class Read>
void ReadList(FieldReader& r, std::string_view name, Read read) {
  PendingField field;
  r.Read(name, field);
  if (field.empty()) return;
  const Json list = Json::parse(field.json);
  if (list.is_null()) return;
  if (!list.is_array()) r.Fail(name, "expected a list, got " + Describe(list));
  for (std::size_t i = 0; i < list.size(); ++i) read(list[i], std::string(name) + "[" + std::to_string(i) + "]");
}

void ReadSFXObject(SFXObject& record, FieldReader& r) {
  audio::Sound& sound = record.sound;
  sound.name = record.name();
  ReadList(r, "layers", [&](const Json& item, const std::string& at) {
    const ListItem fields(r, item, at, "SFXLayer", {"name", "clip", "volume", "pitch", "delay"});
    audio::SoundLayer layer;
    layer.name = fields.Text("name");
    layer.clip = fields.Clip("clip");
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
  ReadList(r, "editions", [&](const Json& item, const std::string& at) {
    const ListItem fields(r, item, at, "MusicEdition", {"name", "soundtrack", "volume"});
    audio::MusicEdition edition;
    edition.name = fields.Text("name");
    edition.soundtrack = fields.Clip("soundtrack");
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
  if (track.defaultEdition < 0 || (count > 0 && track.defaultEdition >= count) || (count == 0 && track.defaultEdition != 0))
    r.Fail("defaultEdition", "the track has " + std::to_string(count) + " editions, counted from 0");
}

}  // namespace

void RegisterAudioTypes(TypeRegistry& registry) {
  using audio::AudioSource;
  registry.Component<AudioSource>("AudioSource", [](AudioSource& c, FieldReader& r) {
    AssetPath clip;
    r.Read("clip", clip);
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
  registry.Component<audio::AudioListener>("AudioListener");

  registry.Record<SFXObject>("SFXObject", ReadSFXObject);
  registry.Record<SFXGroup>("SFXGroup", [](SFXGroup& group, FieldReader& r) {
    // References may resolve only once every file is read, so an empty entry is found by its JSON.
    PendingField written;
    r.Read("sounds", written);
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
