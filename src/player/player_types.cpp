/*
 * Ties content names to the player and camera component types and says which fields are read into
 * each. RegisterPlayerTypes hands the registry a name and, where a type has fields to read, a
 * reader function that fills a component or record through a FieldReader. Readers also check
 * values that the running code depends on, and report a bad one with Fail under its field name.
 */
#include "player/player_types.h"

#include <memory>
#include <string>
#include <vector>

#include "content/audio_records.h"
#include "content/field_reader.h"
#include "content/type_registry.h"
#include "interaction/collision_list.h"
#include "player/aspect_ratio_adaptation.h"
#include "player/camera_pivot_point.h"
#include "player/footstep_sound.h"
#include "player/main_camera_controller.h"
#include "player/player_position_view.h"
#include "player/player_view.h"
#include "player/sprite_distance_turn_off.h"
#include "player/starting_position_view.h"
#include "player/time_scale_controller.h"
#include "player/tween_tracer.h"

namespace orvo {

namespace {

using content::FieldReader;

// Reads the keys, then compares each with the one before, since VolumeCurve::Evaluate searches
// them by time and divides by the gap between two. Equal times fail too: times 0, 0.5, 0.5 fail at
// key 2, counted from 0. The negated comparison also catches a time that is not a number. An empty
// or single-key curve passes.
void ReadCurve(FieldReader& r, const char* field, VolumeCurve& curve) {
  r.Read(field, curve.keys);
  for (std::size_t i = 1; i < curve.keys.size(); ++i)
    if (!(curve.keys[i].x > curve.keys[i - 1].x))
      r.Fail(field, "the keys' times rise: key " + std::to_string(i) + " is not later than the one before");
}

void ReadFootstepSound(FootstepSound& c, FieldReader& r) {
  r.Read("defaultFootstepTrack", c.defaultFootstepTrack);
  r.Read("defaultFootstepTrackGroup", c.defaultFootstepTrackGroup);
  ReadCurve(r, "footstepsVolume", c.footstepsVolume);
  r.Read("overrideFootstepList", c.overrideFootstepList);
  r.Read("speed", c.speed);
}

}  // namespace

// The quoted names are what content is matched by, so they must stay as they are even if a C++
// class is renamed.
void RegisterPlayerTypes(content::TypeRegistry& registry) {
  registry.Component<PlayerView>("PlayerView");
  registry.Component<StartingPositionView>("StartingPositionView", [](StartingPositionView& c, FieldReader& r) {
    // Required, unlike the plain Read used for the other fields here: a starting position has to
    // say which scene it belongs to.
    r.Required("fromScene", c.fromScene);
  }, R"({"fromScene": {"scene": "Assets/Minimal.scene"}})");
  registry.Component<PlayerPositionView>("PlayerPositionView");
  registry.Record<CollisionListToSFXGroupMap>("CollisionListToSFXGroupMap",
                                              [](CollisionListToSFXGroupMap& m, FieldReader& r) {
                                                r.Read("collisionList", m.collisionList);
                                                r.Read("sfxGroup", m.sfxGroup);
                                              });
  registry.Component<FootstepSound>("FootstepSound", ReadFootstepSound);

  registry.Component<PlayerCameraPivotPoint>("PlayerCameraPivotPoint");
  registry.Component<CameraPivotPoint>("CameraPivotPoint");
  registry.Component<CameraStopPoint>("CameraStopPoint");
  registry.Component<MainCameraController>("MainCameraController", [](MainCameraController& c, FieldReader& r) {
    r.Read("originalHorizontalCameraSmoothness", c.originalHorizontalCameraSmoothness);
    r.Read("originalVerticalCameraSmoothness", c.originalVerticalCameraSmoothness);
  });
  registry.Component<SpriteDistanceTurnOff>("SpriteDistanceTurnOff", [](SpriteDistanceTurnOff& c, FieldReader& r) {
    r.Read("frequency", c.frequency);
    // Written as a negation so that a value that is not a number fails as well. 0 passes and means
    // a check on every update in which real time has moved on.
    if (!(c.frequency >= 0)) r.Fail("frequency", "a check every 0 seconds or more");
  });
  registry.Component<AspectRatioAdaptation>("AspectRatioAdaptation", [](AspectRatioAdaptation& c, FieldReader& r) {
    r.ReadEnum("deviceType", c.deviceType, DeviceTypeNames());
    r.Read("aspectRatio", c.aspectRatio);
    r.ReadEnum("sign", c.sign, EqualityComparerNames());
    r.Read("newPosition", c.newPosition);
    r.Read("newSprite", c.newSprite);
  });
  registry.Component<TimeScaleController>("TimeScaleController");
  registry.Component<TweenTracerView>("TweenTracerView");
}

}  // namespace orvo
