/*
 * Registers the video, particle and screen fade types, and holds the readers that fill them from
 * JSON. A reader puts a field into the engine object, directly or by way of a local, and checks
 * the value afterwards, so a default that stays in place is checked as well. A failed check ends
 * the load at the field it names. RegisterMediaTypes ties the readers to their type names and
 * declares the callable methods of the video player and the particle system.
 */
#include "content/media_types.h"

#include <string>

#include "content/field_reader.h"
#include "content/list_item.h"
#include "content/method_registry.h"
#include "content/record_part.h"
#include "content/references.h"
#include "content/type_registry.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/screen_fade.h"

namespace orvo::content {

namespace {

void Between0And1(const FieldReader& r, std::string_view field, float value) {
  // The negated test also refuses a NaN, which `value < 0 || value > 1` would let through.
  if (!(value >= 0 && value <= 1)) r.Fail(field, "a value between 0 and 1");
}
// Takes a double so that whole counts and fractions share one check; 0 itself passes.
void NotBelowZero(const FieldReader& r, std::string_view field, double value) {
  if (!(value >= 0)) r.Fail(field, "a value of 0 or more");
}

void ReadVideoClip(VideoClipRecord& record, FieldReader& r) {
  engine::VideoClip& clip = record.clip;
  AssetPath video;
  r.Required("video", video);
  clip.path = video.path;
  r.Required("length", clip.length);
  if (!(clip.length > 0)) r.Fail("length", "a video lasts more than 0 seconds");
  // Optional, unlike the video and the length: without it the clip's own rate stays and must pass
  // the same check.
  r.Read("frameRate", clip.frameRate);
  if (!(clip.frameRate > 0)) r.Fail("frameRate", "a frame rate is more than 0");
  r.Read("audioTrackCount", clip.audioTrackCount);
  NotBelowZero(r, "audioTrackCount", clip.audioTrackCount);
}

void ReadVideoPlayer(engine::VideoPlayer& c, FieldReader& r) {
  c.SetClipSource(ReadRecordPart(r, "clip", &VideoClipRecord::clip));
  r.Read("playOnAwake", c.playOnAwake);
  r.Read("isLooping", c.isLooping);
  r.Read("playbackSpeed", c.playbackSpeed);
  NotBelowZero(r, "playbackSpeed", c.playbackSpeed);
  // The player takes its volume through a call, so the value is read into a local first. Without
  // the field, track 0 is set to 1; other tracks are not touched here.
  float volume = 1;
  r.Read("volume", volume);
  Between0And1(r, "volume", volume);
  c.SetDirectAudioVolume(0, volume);
  r.ReadEnum("timeUpdateMode", c.timeUpdateMode,
             {{"GameTime", engine::VideoTimeUpdateMode::GameTime},
              {"UnscaledGameTime", engine::VideoTimeUpdateMode::UnscaledGameTime}});
}

void ReadParticleSystem(engine::ParticleSystem& c, FieldReader& r) {
  // Must be read before the bursts, whose times are checked against it.
  r.Read("duration", c.duration);
  if (!(c.duration > 0)) r.Fail("duration", "a cycle lasts more than 0 seconds");
  r.Read("looping", c.looping);
  r.Read("playOnAwake", c.playOnAwake);
  r.Read("startLifetime", c.startLifetime);
  NotBelowZero(r, "startLifetime", c.startLifetime);
  // No check follows, so a negative speed is accepted, as is a negative gravityModifier below.
  r.Read("startSpeed", c.startSpeed);
  r.Read("startSize", c.startSize);
  NotBelowZero(r, "startSize", c.startSize);
  r.Read("startColor", c.startColor);
  r.Read("gravityModifier", c.gravityModifier);
  r.Read("simulationSpeed", c.simulationSpeed);
  NotBelowZero(r, "simulationSpeed", c.simulationSpeed);
  r.Read("useUnscaledTime", c.useUnscaledTime);
  r.Read("maxParticles", c.maxParticles);
  NotBelowZero(r, "maxParticles", c.maxParticles);
  r.Read("rateOverTime", c.rateOverTime);
  NotBelowZero(r, "rateOverTime", c.rateOverTime);
  ReadList(r, "bursts", [&](const Json& item, const std::string& at) {
    const ListItem fields(r, item, at, "ParticleBurst", {"time", "count", "cycles", "repeatInterval"});
    // Fields that the item leaves out keep the values of a default ParticleBurst.
    engine::ParticleBurst burst;
    burst.time = fields.Number("time", burst.time);
    // With a duration of 5, the times 0 and 4.9 pass and 5 is refused, because the end of the
    // cycle is not part of the range.
    if (!(burst.time >= 0 && burst.time < c.duration))
      fields.Fail("time", "a burst fires within the cycle, from 0 up to its duration (" + std::to_string(c.duration) + " s)");
    burst.count = fields.Integer("count", burst.count);
    if (burst.count < 0) fields.Fail("count", "a value of 0 or more");
    burst.cycles = fields.Integer("cycles", burst.cycles);
    if (burst.cycles < 0) fields.Fail("cycles", "a value of 0 or more (0: for as long as the cycle lasts)");
    burst.repeatInterval = fields.Number("repeatInterval", burst.repeatInterval);
    // One cycle needs no interval. With cycles 0 or 3 the burst repeats, so an interval of 0
    // fails; this is why cycles is read first.
    if (burst.cycles != 1 && !(burst.repeatInterval > 0)) fields.Fail("repeatInterval", "a burst that repeats waits more than 0 seconds");
    // Reached only when the whole item has passed, so the bursts keep the order of the list.
    c.bursts.push_back(burst);
  });
  r.Read("shapeAngle", c.shapeAngle);
  if (!(c.shapeAngle >= 0 && c.shapeAngle <= 360)) r.Fail("shapeAngle", "an angle from 0 to 360 degrees");
}

void ReadScreenFade(engine::ScreenFade& c, FieldReader& r) {
  r.Read("color", c.color);
  AssetPath sprite;
  r.Read("sprite", sprite);
  // Assigned whether or not the field was there: without it, the fade gets the path of a default
  // AssetPath.
  c.sprite = sprite.path;
  r.Read("alpha", c.alpha);
  Between0And1(r, "alpha", c.alpha);
  r.Read("sortingOrder", c.sortingOrder);
}

}  // namespace

// Has to run before content that uses these types is loaded, since FileContext::Make fails on a
// type name the registry does not find.
void RegisterMediaTypes(TypeRegistry& registry) {
  // The JSON text gives the two fields that ReadVideoClip requires, and its length of 1 passes the
  // check for more than 0.
  registry.Record<VideoClipRecord>("VideoClip", ReadVideoClip, R"({"video": "Assets/Clip.webm", "length": 1})");
  using engine::VideoPlayer;
  registry.Component<VideoPlayer>("VideoPlayer", ReadVideoPlayer);
  // A method that takes an argument names its type in the template brackets, as SetPlaybackSpeed
  // and SetTime do with float.
  registry.methods()
      .Declare<VideoPlayer>("VideoPlayer")
      .Method("Play", [](VideoPlayer& v) { v.Play(); })
      .Method("Pause", [](VideoPlayer& v) { v.Pause(); })
      .Method("Stop", [](VideoPlayer& v) { v.Stop(); })
      .Method<float>("SetPlaybackSpeed", [](VideoPlayer& v, float speed) { v.playbackSpeed = speed; })
      .Method<float>("SetTime", [](VideoPlayer& v, float seconds) { v.SetTime(seconds); });

  using engine::ParticleSystem;
  registry.Component<ParticleSystem>("ParticleSystem", ReadParticleSystem);
  // Stop passes no arguments on, while StopAndClear calls the same engine function with the
  // behaviour that also clears.
  registry.methods()
      .Declare<ParticleSystem>("ParticleSystem")
      .Method("Play", [](ParticleSystem& p) { p.Play(); })
      .Method("Pause", [](ParticleSystem& p) { p.Pause(); })
      .Method("Stop", [](ParticleSystem& p) { p.Stop(); })
      .Method("StopAndClear", [](ParticleSystem& p) { p.Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear); })
      .Method("Clear", [](ParticleSystem& p) { p.Clear(); })
      .Method<float>("Simulate", [](ParticleSystem& p, float seconds) { p.Simulate(seconds); });

  registry.Component<engine::ScreenFade>("ScreenFade", ReadScreenFade);
}

}  // namespace orvo::content
