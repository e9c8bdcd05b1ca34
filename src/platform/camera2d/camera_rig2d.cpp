/*
 * Works out where the camera looks and how much it shows, and writes both to the transform and the
 * engine's Camera. While enabled, a LateUpdate hook drives Advance, and Apply does the writing.
 * focus_ and viewZoom_ carry the shown state from frame to frame, while zoom_ is the rig's own
 * zoom and keeps changing underneath a cinematic. Awake has to read the authored size before Apply
 * first overwrites it, since later sizes are computed from it.
 */
#include "platform/camera2d/camera_rig2d.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/camera2d/camera_cinematics.h"
#include "platform/camera2d/camera_trigger_zone.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

namespace orvo::camera2d {

namespace {

// Frame-rate independent: the same lag whatever the frame length.
float Approach(float from, float to, float smoothness, float dt) {
  if (smoothness <= 0) return to;
  // Each step leaves exp(-dt / smoothness) of the gap. With 0.15, one step of 0.15 s leaves about
  // 37%, and two of 0.075 s leave 61% of 61%, the same.
  return from + (to - from) * (1 - std::exp(-dt / smoothness));
}

}  // namespace

CameraRig2D::CameraRig2D(engine::GameObject& owner) : Component(owner) {}

CameraRig2D::~CameraRig2D() = default;

void CameraRig2D::Awake() {
  if (const engine::Camera* c = camera()) baseSize_ = c->orthographicSize;
  focus_ = transform().position().xy();
  if (targetsSource_) {
    for (FollowTarget& t : targetsSource_()) targets.push_back(std::move(t));
    targetsSource_ = nullptr;
  }
}

void CameraRig2D::OnEnable() {
  hook_ = engine().AddFrameHook(engine::FramePhase::LateUpdate, [this](const engine::Time& t) { Advance(t.deltaTime); });
}

void CameraRig2D::OnDisable() {
  // The hook's callback holds this, so it must not outlive the component's enabled time.
  engine().RemoveFrameHook(hook_);
  hook_ = 0;
}

engine::Camera* CameraRig2D::camera() const { return gameObject().GetComponent<engine::Camera>(); }

CameraCinematics* CameraRig2D::cinematics() const { return gameObject().GetComponent<CameraCinematics>(); }

void CameraRig2D::AddTarget(engine::Transform& target, float influenceX, float influenceY, engine::Vector2 offset) {
  targets.push_back({engine::Handle<engine::Transform>(&target), influenceX, influenceY, offset});
}

void CameraRig2D::RemoveTarget(const engine::Transform& target) {
  std::erase_if(targets, [&target](const FollowTarget& t) { return t.transform.Get() == &target; });
}

void CameraRig2D::SetZoom(float zoom, float duration, EaseType ease) {
  // Written this way round to refuse NaN too; the zoom is a divisor.
  if (!(zoom > 0)) throw std::invalid_argument("a camera's zoom is more than 0");
  zoomTo_ = zoom;
  zoomEase_ = ease;
  zoomElapsed_ = 0;
  if (duration <= 0) {
    zoom_ = zoom;
    zoomDuration_ = 0;
    const CameraCinematics* scenes = cinematics();
    // A playing cinematic owns the shown zoom, so it is left alone until that ends.
    if (!scenes || !scenes->isPlaying()) viewZoom_ = zoom;
  } else {
    zoomFrom_ = zoom_;
    zoomDuration_ = duration;
  }
}

std::optional<engine::Vector2> CameraRig2D::FollowPoint() const {
  if (followMode == FollowMode::First) {
    for (const FollowTarget& t : targets)
      if (const engine::Transform* target = t.transform.Get()) return target->position().xy() + t.offset;
    return std::nullopt;
  }
  engine::Vector2 sum;
  engine::Vector2 weight;
  bool any = false;
  for (const FollowTarget& t : targets) {
    const engine::Transform* target = t.transform.Get();
    if (!target) continue;
    any = true;
    const engine::Vector2 p = target->position().xy() + t.offset;
    sum.x += p.x * t.influenceX;
    sum.y += p.y * t.influenceY;
    weight.x += t.influenceX;
    weight.y += t.influenceY;
  }
  if (!any) return std::nullopt;
  // Influences are weights per axis: x at 0 with 1 and x at 10 with 3 give 30 / 4 = 7.5. An axis
  // with no weight keeps the present focus.
  return engine::Vector2{weight.x > 0 ? sum.x / weight.x : focus_.x, weight.y > 0 ? sum.y / weight.y : focus_.y};
}

engine::Vector2 CameraRig2D::HalfView(float zoom) const {
  const engine::ScreenSize screen = engine().application().screen();
  const float half = baseSize_ / zoom;
  return {half * static_cast<float>(screen.width) / static_cast<float>(screen.height), half};
}

float CameraRig2D::orthographicSize() const { return baseSize_ / viewZoom_; }

engine::Vector2 CameraRig2D::Bounded(engine::Vector2 focus, float zoom) const {
  if (!useBounds) return focus;
  const engine::Vector2 half = HalfView(zoom);
  auto axis = [](float v, float min, float max, float h) {
    // Also keeps clamp's limits in order. Bounds 0 to 10 with h = 6 give 5; with h = 2, a v of 1
    // becomes 2.
    if (max - min <= 2 * h) return (min + max) / 2;
    return std::clamp(v, min + h, max - h);
  };
  return {axis(focus.x, bounds.min.x, bounds.max.x, half.x), axis(focus.y, bounds.min.y, bounds.max.y, half.y)};
}

WorldRect CameraRig2D::viewRect() const {
  const engine::Vector2 centre = transform().position().xy();
  const engine::Vector2 half = HalfView(viewZoom_);
  return {centre - half, centre + half};
}

void CameraRig2D::MoveCameraInstantlyToPosition(engine::Vector2 position) {
  focus_ = Bounded(position, viewZoom_);
  Apply();
}

void CameraRig2D::CenterOnTargets() {
  if (const auto point = FollowPoint()) MoveCameraInstantlyToPosition(*point);
}

void CameraRig2D::Attach(CameraTriggerZone& zone) {
  // A zone listed twice would be pulled, and its blend advanced, twice a frame.
  for (const auto& z : zones_)
    if (z.Get() == &zone) return;
  zones_.emplace_back(&zone);
}

void CameraRig2D::Detach(CameraTriggerZone& zone) {
  std::erase_if(zones_, [&zone](const engine::Handle<CameraTriggerZone>& z) { return z.Get() == &zone || !z; });
}

void CameraRig2D::Advance(float dt) {
  if (zoomElapsed_ < zoomDuration_) {
    zoomElapsed_ += dt;
    const float t = std::min(1.0f, zoomElapsed_ / zoomDuration_);
    zoom_ = zoomFrom_ + (zoomTo_ - zoomFrom_) * Evaluate(zoomEase_, t);
  }
  const auto follow = FollowPoint();
  engine::Vector2 want = follow.value_or(focus_);
  if (follow) {
    // Zones chain in the order attached: each gets the point as the one before left it.
    for (const auto& handle : zones_)
      if (CameraTriggerZone* zone = handle.Get(); zone && zone->isActiveAndEnabled()) want = zone->Pull(want, dt);
  }
  CameraCinematics* scenes = cinematics();
  if (scenes && scenes->isPlaying()) {
    // The follow shot is bounded at the rig's own zoom, so the way back ends where following takes
    // over.
    const CameraCinematics::Shot shot = scenes->Advance(dt, {focus_, viewZoom_}, {Bounded(want, zoom_), zoom_});
    focus_ = shot.position;
    viewZoom_ = shot.zoom > 0 ? shot.zoom : zoom_;
    if (scenes->useNumericBoundaries) focus_ = Bounded(focus_, viewZoom_);
  } else {
    viewZoom_ = zoom_;
    focus_ = Bounded({Approach(focus_.x, want.x, horizontalFollowSmoothness, dt),
                      Approach(focus_.y, want.y, verticalFollowSmoothness, dt)},
                     viewZoom_);
  }
  shake_.Advance(dt);
  Apply();
  // Told last, so handlers see the camera already moved.
  if (scenes) scenes->TellWhatHappened();
}

void CameraRig2D::Apply() {
  engine::Vector3 p = transform().position();
  // The shake is added only here; in focus_ it would pile up frame after frame.
  const engine::Vector2 shown = focus_ + shake_.offset();
  p.x = shown.x;
  p.y = shown.y;
  transform().SetPosition(p);
  if (engine::Camera* c = camera()) c->orthographicSize = baseSize_ / viewZoom_;
}

}  // namespace orvo::camera2d
