#include "platform/tween/tween_shake.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/transform.h"

namespace orvo::tween {

using engine::Vector3;

namespace {

// The jolts around the start, with no offset at either end, met at equal intervals.
std::vector<Vector3> Jolts(const ShakeSettings& s, std::mt19937& random) {
  const int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(s.vibrato) * s.duration)));
  const float randomness = std::clamp(s.randomness, 0.0f, 180.0f);
  std::uniform_real_distribution<float> start(0, 360);
  std::uniform_real_distribution<float> turn(-randomness, randomness);
  std::vector<Vector3> offsets{{}};
  float angle = start(random);
  for (int k = 0; k < count; ++k) {
    const float weight = s.fadeOut ? static_cast<float>(count - k) / static_cast<float>(count) : 1.0f;
    const float radians = angle * std::numbers::pi_v<float> / 180;
    // A rotation about the screen's axis swings with x.
    offsets.push_back(Vector3{std::cos(radians) * s.strength.x, std::sin(radians) * s.strength.y,
                              std::cos(radians) * s.strength.z} *
                      weight);
    angle += 180 + turn(random);
  }
  offsets.push_back({});
  return offsets;
}

Vector3 OffsetAt(const std::vector<Vector3>& offsets, float progress) {
  // Loops past the first (incremental ones count on) shake the same way again; both ends rest.
  const float fraction = progress - std::floor(progress);
  const float scaled = fraction * static_cast<float>(offsets.size() - 1);
  const auto i = std::min(static_cast<std::size_t>(scaled), offsets.size() - 2);
  const float t = scaled - static_cast<float>(i);
  return offsets[i] * (1 - t) + offsets[i + 1] * t;
}

Vector3 Rounded(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

}  // namespace

TweenHandle Shake(Tweens& tweens, engine::Transform& target, ShakeKind kind, const ShakeSettings& settings,
                  std::mt19937& random) {
  if (settings.vibrato < 0)
    throw std::invalid_argument("A shake needs a vibrato of 0 or more, got " + std::to_string(settings.vibrato));
  struct State {
    std::vector<Vector3> offsets;
    Vector3 base;
  };
  auto state = std::make_shared<State>();
  state->offsets = Jolts(settings, random);
  engine::Transform* t = &target;
  const auto read = [t, kind] {
    switch (kind) {
      case ShakeKind::Position: return t->localPosition();
      case ShakeKind::Rotation: return t->localEulerAngles();
      case ShakeKind::Scale: break;
    }
    return t->localScale();
  };
  // The progress tween reads its start once, as it starts playing: that is where the shake is
  // centred, and where it ends.
  auto get = [state, read] {
    state->base = read();
    return 0.0f;
  };
  auto set = [state, t, kind, snapping = settings.snapping](float progress) {
    const Vector3 value = state->base + OffsetAt(state->offsets, progress);
    switch (kind) {
      case ShakeKind::Position: t->SetLocalPosition(snapping ? Rounded(value) : value); return;
      case ShakeKind::Rotation: t->SetLocalEulerAngles(value); return;
      case ShakeKind::Scale: t->SetLocalScale(value); return;
    }
  };
  TweenHandle handle = tweens.Float(target, std::move(get), std::move(set), 1, settings.duration);
  handle.SetEase(Ease::Linear);
  return handle;
}

}  // namespace orvo::tween
