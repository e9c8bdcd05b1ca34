/*
 * Fills the 2D camera components and records from content fields and registers their readers under
 * the names content uses. A reader copies a field onto the object and then tests the value the
 * object holds, so a default is tested too when the field is absent; a failed test throws and ends
 * the reading. The rig and the cinematics do not build their target lists while reading. They keep
 * record pointers in a shared vector and give the component a function that builds the platform's
 * list when it is called.
 */
#include "content/camera2d_types.h"

#include <memory>
#include <vector>

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "platform/camera2d/camera_cinematics.h"
#include "platform/camera2d/camera_rig2d.h"
#include "platform/camera2d/camera_trigger_zone.h"
#include "platform/engine/transform.h"

namespace orvo::content {

namespace {

using camera2d::EaseType;

// One table serves both "ease" and "endEase", so the two fields accept the same names and numbers.
constexpr EnumName<EaseType> kEases[] = {{"EaseInOut", EaseType::EaseInOut},
                                         {"EaseOut", EaseType::EaseOut},
                                         {"EaseIn", EaseType::EaseIn},
                                         {"Linear", EaseType::Linear}};

struct CameraFollowTarget final : Record {
  engine::Handle<engine::Transform> target;
  float influenceX = 1;
  float influenceY = 1;
  engine::Vector2 offset;
};

// The default edges, all 0, would fail ReadBounds' own test, which is why the reader requires all
// four fields.
struct CameraBounds final : Record {
  float left = 0, bottom = 0, right = 0, top = 0;
};

// The scene reference is kept beside the point, not in it: ReadCinematics joins the two when the
// list is asked for, once the handle has had time to resolve.
struct CinematicTargetRecord final : Record {
  engine::Handle<engine::Transform> target;
  camera2d::CinematicTarget point;
};

void NotBelowZero(FieldReader& r, const char* field, float value) {
  // Written as a negated comparison so that a NaN fails as well; value < 0 would let it through.
  if (!(value >= 0)) r.Fail(field, "a value of 0 or more");
}

void ReadFollowTarget(CameraFollowTarget& t, FieldReader& r) {
  r.Read("target", t.target);
  r.Read("influenceX", t.influenceX);
  NotBelowZero(r, "influenceX", t.influenceX);
  r.Read("influenceY", t.influenceY);
  NotBelowZero(r, "influenceY", t.influenceY);
  r.Read("offset", t.offset);
}

void ReadBounds(CameraBounds& b, FieldReader& r) {
  r.Required("left", b.left);
  r.Required("bottom", b.bottom);
  r.Required("right", b.right);
  r.Required("top", b.top);
  // Equal edges fail too: left 2 with right 2 is a box without width.
  if (!(b.right > b.left)) r.Fail("right", "the right edge lies right of the left edge");
  if (!(b.top > b.bottom)) r.Fail("top", "the top edge lies above the bottom edge");
}

void ReadRig(camera2d::CameraRig2D& c, FieldReader& r) {
  r.Read("horizontalFollowSmoothness", c.horizontalFollowSmoothness);
  NotBelowZero(r, "horizontalFollowSmoothness", c.horizontalFollowSmoothness);
  r.Read("verticalFollowSmoothness", c.verticalFollowSmoothness);
  NotBelowZero(r, "verticalFollowSmoothness", c.verticalFollowSmoothness);
  r.ReadEnum("followMode", c.followMode,
             {{"Weighted", camera2d::FollowMode::Weighted}, {"First", camera2d::FollowMode::First}});
  // The records live with the scene's objects; their references resolve once it is built.
  auto targets = std::make_shared<std::vector<const CameraFollowTarget*>>();
  // The closure below shares this vector, so it outlives the reader and shows entries as they
  // stand at the time of the call.
  r.Read("targets", *targets);
  c.SetTargetsSource([targets]() {
    std::vector<camera2d::FollowTarget> out;
    // Null entries are skipped, so the result can be shorter than the authored list.
    for (const CameraFollowTarget* t : *targets)
      if (t) out.push_back({t->target, t->influenceX, t->influenceY, t->offset});
    return out;
  });
  const CameraBounds* bounds = nullptr;
  r.Read("bounds", bounds);  // inline, so read by now
  // Giving bounds switches them on; the field read next can override that. Bounds with
  // "useBounds": false are stored but off, and "useBounds": true without bounds is refused.
  c.useBounds = bounds != nullptr;
  if (bounds) c.bounds = {{bounds->left, bounds->bottom}, {bounds->right, bounds->top}};
  r.Read("useBounds", c.useBounds);
  if (c.useBounds && !bounds) r.Fail("useBounds", "bounds are switched on but none are given in `bounds`");
}

void ReadCinematicTarget(CinematicTargetRecord& t, FieldReader& r) {
  r.Read("target", t.target);
  r.Read("easeInDuration", t.point.easeInDuration);
  NotBelowZero(r, "easeInDuration", t.point.easeInDuration);
  r.ReadEnum("ease", t.point.ease, std::span<const EnumName<EaseType>>(kEases));
  r.Read("holdDuration", t.point.holdDuration);
  r.Read("zoom", t.point.zoom);
  // Unlike the durations, 0 is refused here as well.
  if (!(t.point.zoom > 0)) r.Fail("zoom", "a zoom is more than 0");
}

void ReadCinematics(camera2d::CameraCinematics& c, FieldReader& r) {
  auto targets = std::make_shared<std::vector<const CinematicTargetRecord*>>();
  r.Read("targets", *targets);
  c.SetTargetsSource([targets]() {
    std::vector<camera2d::CinematicTarget> out;
    for (const CinematicTargetRecord* t : *targets) {
      if (!t) continue;
      // Works on a copy, so the record stays as authored and each call takes the transform from
      // the handle afresh.
      camera2d::CinematicTarget point = t->point;
      point.transform = t->target;
      out.push_back(point);
    }
    return out;
  });
  r.Read("endDuration", c.endDuration);
  NotBelowZero(r, "endDuration", c.endDuration);
  r.ReadEnum("endEase", c.endEase, std::span<const EnumName<EaseType>>(kEases));
  r.Read("useNumericBoundaries", c.useNumericBoundaries);
  r.Read("useLetterbox", c.useLetterbox);
  r.Read("letterboxAmount", c.letterboxAmount);
  // At 0.5 two bars already meet in the middle, 0.5 + 0.5 = 1, so a larger amount has no meaning.
  if (!(c.letterboxAmount >= 0 && c.letterboxAmount <= 0.5f))
    r.Fail("letterboxAmount", "bars cover between 0 and half of the screen each");
}

void ReadZone(camera2d::CameraTriggerZone& c, FieldReader& r) {
  r.Read("size", c.size);
  if (!(c.size.x > 0 && c.size.y > 0)) r.Fail("size", "a zone is wider and taller than 0");
  r.Read("offset", c.offset);
  r.Read("focusPoint", c.focusPoint);
  r.Read("influence", c.influence);
  if (!(c.influence >= 0 && c.influence <= 1)) r.Fail("influence", "an influence is between 0 and 1");
  r.Read("transitionDuration", c.transitionDuration);
  NotBelowZero(r, "transitionDuration", c.transitionDuration);
  r.Read("camera", c.camera);
}

void ReadShakePreset(ShakePresetRecord& s, FieldReader& r) {
  r.Read("amplitude", s.preset.amplitude);
  // An amplitude of 0 on one axis is allowed, which gives a shake along the other axis alone;
  // frequency and duration must be above 0.
  if (!(s.preset.amplitude.x >= 0 && s.preset.amplitude.y >= 0)) r.Fail("amplitude", "an amplitude is 0 or more");
  r.Read("frequency", s.preset.frequency);
  if (!(s.preset.frequency > 0)) r.Fail("frequency", "a frequency is more than 0");
  r.Read("duration", s.preset.duration);
  if (!(s.preset.duration > 0)) r.Fail("duration", "a shake lasts more than 0 seconds");
}

}  // namespace

void RegisterCamera2DTypes(TypeRegistry& registry) {
  registry.Record<CameraFollowTarget>("CameraFollowTarget", ReadFollowTarget);
  // ReadBounds requires four fields, so this entry also carries an object that satisfies it: right
  // 1 exceeds left 0, and top 1 exceeds bottom 0.
  registry.Record<CameraBounds>("CameraBounds", ReadBounds, R"({"left": 0, "bottom": 0, "right": 1, "top": 1})");
  registry.Component<camera2d::CameraRig2D>("CameraRig2D", ReadRig);
  registry.Record<CinematicTargetRecord>("CinematicTarget", ReadCinematicTarget);
  registry.Component<camera2d::CameraCinematics>("CameraCinematics", ReadCinematics);
  registry.Component<camera2d::CameraTriggerZone>("CameraTriggerZone", ReadZone);
  registry.Record<ShakePresetRecord>("ShakePreset", ReadShakePreset);
}

}  // namespace orvo::content
