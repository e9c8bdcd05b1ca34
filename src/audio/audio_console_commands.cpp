/*
 * Connects typed console commands to the running game's sound. The constructor registers a handler
 * for each command and the destructor takes them away again, so the handlers can rely on the
 * object they capture. Arguments arrive as text: the helpers turn them into numbers and sound
 * records or throw with a message, and this happens before anything is played, stopped or set.
 * Playing and stopping then go through the sound-effects manager, volumes go through the global
 * settings, and the listing only reads the sources and the mixer.
 */
#include "audio/audio_console_commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>
#include <system_error>

#include "audio/sfx_manager_orvo.h"
#include "audio/track_request.h"
#include "content/audio_records.h"
#include "content/resources.h"
#include "framework/framework_events.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "state/global_settings.h"

namespace orvo {

namespace {

// Shared by the constructor and the destructor, so that a command is unregistered under the very
// name it was registered with.
constexpr const char* kPlayingSounds = "PlayingSounds";
constexpr const char* kPlaySound = "PlaySound";
constexpr const char* kStopSound = "StopSound";
constexpr const char* kSetVolume = "SetVolume";

std::string ChannelName(audio::AudioChannel channel) {
  switch (channel) {
    case audio::AudioChannel::SoundEffects:
      return "SoundEffects";
    case audio::AudioChannel::Music:
      return "Music";
    case audio::AudioChannel::Voice:
      return "Voice";
  }
  // Reached only by a value outside the enumerators above.
  return "?";
}

// Takes the whole text or throws: "0.5s" stops at the s and is refused, as is an empty text.
// from_chars also reads "inf" and "nan", hence the isfinite test. Negative numbers pass, so a
// range is for the caller to check.
float Number(const std::string& text, const std::string& what) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    throw std::invalid_argument(what + " `" + text + "` is not a number");
  return value;
}

// Tells two failures apart: no content installed is a logic_error, while a path that yields no
// sound record is an invalid_argument naming the path. Callers get a reference and need no null
// test.
content::SFXObject& Record(const std::string& path) {
  content::Assets* assets = content::Resources::installed();
  if (!assets) throw std::logic_error("no content is loaded");
  content::SFXObject* record = assets->Load<content::SFXObject>(path);
  if (!record) throw std::invalid_argument("`" + path + "` is not a sound record");
  return *record;
}

// What the listener hears of the source: its volume under its player's, its channel's and the
// master volume, as the mixer weighs it.
float Heard(const audio::AudioSource& source, audio::Mixer& mixer) {
  if (source.mute) return 0;
  // The gains multiply: volume 0.8, channel 0.5 and master 0.5 give 0.2. A source volume beyond 0
  // to 1 is clamped here, though the listing prints it as it is set.
  float gain = std::clamp(source.volume, 0.0f, 1.0f) * mixer.channelVolume(source.channel).gain() *
               mixer.masterVolume().gain();
  // A source without an output gain keeps the product as it stands; with one of 0.5, the 0.2 above
  // becomes 0.1.
  if (source.outputGain()) gain *= source.outputGain()->gain();
  return gain;
}

}  // namespace

// The handlers capture `this`, so the object must stay at one address while they are registered;
// its copy operations are deleted.
AudioConsoleCommands::AudioConsoleCommands(engine::Engine& engine, mediation::Dispatcher& dispatcher,
                                           ITimerService& timer, PlayableScene playableScene,
                                           SFXManagerOrvo& manager)
    : engine_(engine), dispatcher_(dispatcher), timer_(timer), playableScene_(std::move(playableScene)), manager_(manager) {
  engine::DeveloperConsole& console = engine_.console();
  console.Register(
      kPlayingSounds,
      [this](const std::vector<std::string>&) {
        for (const std::string& line : PlayingSounds()) log::Info(line);
      },
      "Lists the sounds that play now");
  console.Register(
      kPlaySound, [this](const std::vector<std::string>& args) { PlaySound(args); },
      "PlaySound RECORD [SECONDS] [fadeIn] [fadeOut]: plays a sound record as a track reaction would");
  console.Register(
      kStopSound, [this](const std::vector<std::string>& args) { StopSound(args); },
      "StopSound RECORD: stops the sources of a sound record");
  console.Register(
      kSetVolume, [this](const std::vector<std::string>& args) { SetVolume(args); },
      "SetVolume Music|Sfx VOLUME: sets a volume setting as the settings screen does");
}

// Without this the console would keep handlers that point to a destroyed object. It reaches the
// console through the engine, which must therefore still be alive.
AudioConsoleCommands::~AudioConsoleCommands() {
  for (const char* name : {kPlayingSounds, kPlaySound, kStopSound, kSetVolume}) engine_.console().Unregister(name);
}

std::vector<std::string> AudioConsoleCommands::PlayingSounds() const {
  // May be null; the lines then leave out the "heard at" part.
  audio::AudioSystem* system = audio::AudioSystem::For(engine_);
  std::vector<engine::Scene*> scenes = engine_.scenes().loadedScenes();
  // Added to the local list by hand, so that sounds kept across scene loads are listed too.
  scenes.push_back(&engine_.scenes().keepAliveScene());
  std::vector<std::string> lines;
  for (const engine::Scene* scene : scenes)
    for (const audio::AudioSource* source : scene->FindComponents<audio::AudioSource>()) {
      if (!source->isPlaying() && !source->isPaused()) continue;
      const std::string clip = source->clip ? source->clip->name() : std::string("none");
      std::string line = fmt::format("`{}`-`{}`: `{}` {}, volume {:.2f}", scene->name(), source->gameObject().Path(),
                                     clip, source->isPaused() ? "paused" : "playing", source->volume);
      if (system) line += fmt::format(", heard at {:.2f}", Heard(*source, system->mixer()));
      lines.push_back(fmt::format("{} ({}{}), at {:.2f} s", line, ChannelName(source->channel),
                                  source->loop ? ", looping" : "", source->time()));
    }
  // Inserted last because the count is known only now; the size is taken before the insertion, so
  // the heading does not count itself. The result holds at least this one line.
  lines.insert(lines.begin(), lines.empty() ? std::string("No sound plays.") : fmt::format("Sounds playing: {}", lines.size()));
  return lines;
}

void AudioConsoleCommands::PlaySound(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 4)
    throw std::invalid_argument("PlaySound takes a sound record's path, then its length, fadeIn and fadeOut");
  TrackRequest track;
  track.track = &Record(args[0]);
  // The flags are matched first, so they may come in either order and right after the path. A
  // length is accepted only in second place: "RECORD 5 fadeIn" works, "RECORD fadeIn 5" throws.
  // Without a length, the request keeps its default.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "fadeIn") {
      track.fadeIn = true;
    } else if (args[i] == "fadeOut") {
      track.fadeOut = true;
    } else if (i == 1) {
      track.length = Number(args[i], "the length");
    } else {
      throw std::invalid_argument("PlaySound: `" + args[i] + "` is neither fadeIn nor fadeOut");
    }
  }
  // An empty function is tested for, since calling one would throw; it counts as no playable
  // scene.
  const std::optional<SceneType> scene = playableScene_ ? playableScene_() : std::nullopt;
  if (!scene) {
    log::Warning("Music will not play, because no active playable scene was found. Continuing.");
    return;
  }
  manager_.Play(track, timer_, *scene, 0);
}

void AudioConsoleCommands::StopSound(const std::vector<std::string>& args) {
  if (args.size() != 1) throw std::invalid_argument("StopSound takes a sound record's path");
  // Looking the record up first makes a mistyped path throw instead of passing without a word.
  manager_.Stop(&Record(args[0]));
}

void AudioConsoleCommands::SetVolume(const std::vector<std::string>& args) {
  if (args.size() != 2 || (args[0] != "Music" && args[0] != "Sfx"))
    throw std::invalid_argument("SetVolume takes Music or Sfx, then a volume from 0 to 1");
  const float volume = Number(args[1], "the volume");
  // Both ends are allowed, and the test comes before the settings are touched, so a refused value
  // changes nothing.
  if (!(volume >= 0 && volume <= 1)) throw std::invalid_argument("a volume is from 0 to 1");
  GlobalSettings& settings = GlobalSettings::Instance();
  if (args[0] == "Music")
    settings.SetMusicVolume(volume);
  else
    settings.SetSfxVolume(volume);
  // Sent after the setting is stored, so a listener that reads the settings in response finds the
  // new volume.
  dispatcher_.Dispatch(FrameworkEvents::VOLUME_CHANGE);
}

}  // namespace orvo
