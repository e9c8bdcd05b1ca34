/*
 * Runs shakes of a transform's position, rotation and scale on a real engine at 60 frames a second
 * and judges them by the value read after each frame. Each run builds a fresh object with a known
 * pose and a seeded random generator, hands both to Shake together with the engine's tweens, and
 * then ticks the engine, which is what moves the shake. The recorded values are compared with the
 * pose at the start, for how far they stray, how they end and whether they repeat.
 */
#include "platform/tween/tween_shake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace orvo::tween {
namespace {

using engine::Vector3;

struct Shaken {
  engine::Engine engine;
  engine::Transform& transform = engine.scenes().CreateScene("S").CreateObject("Bell").transform();
  // A fixed seed makes every run draw the same numbers, so a failure can be repeated.
  std::mt19937 random{7};

  // The pose is away from the usual zeros and ones, so a shake that forgot to add its jolts to the
  // starting value would be noticed.
  Shaken() {
    transform.SetLocalPosition({1, 2, 3});
    transform.SetLocalEulerAngles({0, 0, 30});
    transform.SetLocalScale({2, 2, 1});
  }
  Vector3 Value(ShakeKind kind) const {
    switch (kind) {
      case ShakeKind::Position: return transform.localPosition();
      case ShakeKind::Rotation: return transform.localEulerAngles();
      case ShakeKind::Scale: break;
    }
    return transform.localScale();
  }
  // Every frame's value over `seconds`.
  std::vector<Vector3> Run(ShakeKind kind, float seconds) {
    std::vector<Vector3> values;
    // The number of frames is rounded, as 0.4f x 60 need not come out as exactly 24 and cutting it
    // off could lose the last frame.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
      engine.Tick(1.0f / 60);
      values.push_back(Value(kind));
    }
    return values;
  }
};

TEST(Shake, JoltsWithinItsStrengthAndEndsExactlyWhereItBegan) {
  for (const ShakeKind kind : {ShakeKind::Position, ShakeKind::Rotation, ShakeKind::Scale}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Shaken s;
    const Vector3 start = s.Value(kind);
    ShakeSettings settings;
    settings.duration = 0.5f;
    settings.strength = {0.4f, 0.3f, 0};
    Shake(s.engine.tweens(), s.transform, kind, settings, s.random);
    const std::vector<Vector3> values = s.Run(kind, 0.5f);
    float furthest = 0;
    // Angles read back within [0, 360), so a turn just below the start reads near 360.
    const auto wrapped = [kind](float a) {
      // The remainder takes the nearest turn: 359.8 becomes -0.2, within the strength, where the
      // plain difference would look like almost a full circle.
      return kind == ShakeKind::Rotation ? std::remainder(a, 360.0f) : a;
    };
    for (const Vector3& v : values) {
      const Vector3 raw = v - start;
      const Vector3 d{wrapped(raw.x), wrapped(raw.y), wrapped(raw.z)};
      EXPECT_LE(std::fabs(d.x), 0.4f + 1e-4f);
      EXPECT_LE(std::fabs(d.y), 0.3f + 1e-4f);
      EXPECT_NEAR(d.z, 0, 1e-4f) << "an axis without strength stays";
      furthest = std::max(furthest, d.Magnitude());
    }
    // A shake that never moved would pass all the limits above, so it has to have gone some way at
    // least once.
    EXPECT_GT(furthest, 0.1f);
    const Vector3 last = values.back() - start;
    EXPECT_NEAR(wrapped(last.x), 0, 1e-4f);
    EXPECT_NEAR(wrapped(last.y), 0, 1e-4f);
    EXPECT_NEAR(wrapped(last.z), 0, 1e-4f);
    // Position and scale must come back to exactly the starting value. Angles are held only to the
    // tolerance above.
    if (kind != ShakeKind::Rotation) {
      EXPECT_EQ(values.back(), start);
    }
    EXPECT_FALSE(s.engine.tweens().IsTweening(s.transform));
  }
}

TEST(Shake, TheSameSeedShakesTheSameWayAndFadingOutCalmsTheEnd) {
  // Each run gets its own engine and transform, so the seed and the fading are all that differ
  // between two runs.
  const auto run = [](unsigned seed, bool fadeOut) {
    Shaken s;
    s.random.seed(seed);
    ShakeSettings settings;
    settings.duration = 1;
    settings.vibrato = 12;
    settings.fadeOut = fadeOut;
    Shake(s.engine.tweens(), s.transform, ShakeKind::Position, settings, s.random);
    return s.Run(ShakeKind::Position, 1);
  };
  EXPECT_EQ(run(3, true), run(3, true));
  EXPECT_NE(run(3, true), run(4, true));
  // In the last fifth the faded jolts stay small; unfaded ones keep their strength.
  const auto lastFifthFurthest = [](const std::vector<Vector3>& values) {
    float furthest = 0;
    // One second gives 60 values, so the last fifth starts at 60 x 4 / 5 = 48.
    for (std::size_t i = values.size() * 4 / 5; i < values.size(); ++i)
      furthest = std::max(furthest, (values[i] - Vector3{1, 2, 3}).Magnitude());
    return furthest;
  };
  EXPECT_LT(lastFifthFurthest(run(3, true)), 0.45f);
  EXPECT_GT(lastFifthFurthest(run(3, false)), 0.6f);
}

TEST(Shake, SnappingKeepsToWholeUnitsAndRewindingPutsItBack) {
  Shaken s;
  ShakeSettings settings;
  settings.strength = {3, 3, 0};
  settings.snapping = true;
  TweenHandle shake = Shake(s.engine.tweens(), s.transform, ShakeKind::Position, settings, s.random);
  for (const Vector3& v : s.Run(ShakeKind::Position, 0.4f)) {
    // The start (1, 2, 3) is whole itself, so whole jolts keep every value whole.
    EXPECT_EQ(v.x, std::round(v.x));
    EXPECT_EQ(v.y, std::round(v.y));
  }
  // Rewinding restores the position at once, without a tick. The frames run afterwards show that
  // the shake does not start again by itself.
  shake.Rewind();
  EXPECT_EQ(s.transform.localPosition(), (Vector3{1, 2, 3}));
  s.Run(ShakeKind::Position, 0.2f);
  EXPECT_EQ(s.transform.localPosition(), (Vector3{1, 2, 3})) << "rewound shakes wait paused";
}

}  // namespace
}  // namespace orvo::tween
