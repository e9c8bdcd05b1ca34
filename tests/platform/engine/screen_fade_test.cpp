// The full-screen fade over frames, and the sprite shader's fade amount.
#include "platform/engine/screen_fade.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace orvo::engine {
namespace {

// An engine with one fader and a count of finished fades. The members depend on each other in
// declaration order: `object` needs `engine`, and `fade` needs `object`.
struct Stage {
  void Ticks(int count) {
    // Four steps make one second, and 0.25 is exact in binary, so the steps add up without
    // rounding.
    for (int i = 0; i < count; ++i) engine.Tick(0.25f);
  }
  Engine engine;
  GameObject& object = engine.scenes().CreateScene("Persistent").CreateObject("Fader");
  ScreenFade& fade = object.AddComponent<ScreenFade>();
  int finished = 0;
  Stage() {
    fade.finished.Add([this](ScreenFade&) { ++finished; });
  }
};

TEST(ScreenFade, FadesItsCoverOverTimeAndSaysWhenItIsDone) {
  Stage stage;
  EXPECT_FLOAT_EQ(stage.fade.opacity(), 0) << "starts uncovered";
  stage.fade.FadeToColor({0.2f, 0.4f, 0.6f, 0.8f}, 1).SetEase(tween::Ease::Linear);
  EXPECT_TRUE(stage.fade.isFading());
  // The requested alpha of 0.8 becomes the fade's target, while the stored colour is opaque.
  EXPECT_EQ(stage.fade.color, (Color{0.2f, 0.4f, 0.6f, 1}));
  stage.Ticks(2);
  // Half of the second has passed, so linear easing gives 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(stage.fade.alpha, 0.4f, 1e-5f);
  EXPECT_NEAR(stage.fade.opacity(), 0.4f, 1e-5f);
  EXPECT_EQ(stage.finished, 0);
  stage.Ticks(2);
  EXPECT_NEAR(stage.fade.alpha, 0.8f, 1e-5f);
  EXPECT_EQ(stage.finished, 1);
  EXPECT_FALSE(stage.fade.isFading());
}

TEST(ScreenFade, APictureFadeShowsThePictureAndAColourFadeDropsIt) {
  Stage stage;
  stage.fade.FadeToPicture("Assets/Pictures/Night.png", {1, 1, 1, 1}, 0.5f);
  EXPECT_EQ(stage.fade.sprite, "Assets/Pictures/Night.png");
  stage.Ticks(2);
  EXPECT_FLOAT_EQ(stage.fade.alpha, 1);
  // The picture goes at the call, before a tick has run.
  stage.fade.FadeToColor({0, 0, 0, 0}, 0.5f);
  EXPECT_TRUE(stage.fade.sprite.empty());
  stage.Ticks(2);
  EXPECT_FLOAT_EQ(stage.fade.opacity(), 0);
  EXPECT_EQ(stage.finished, 2);
}

TEST(ScreenFade, ANewFadeStopsTheOneRunningWhereItStands) {
  Stage stage;
  stage.fade.FadeTo(1, 1).SetEase(tween::Ease::Linear);
  stage.Ticks(2);
  // Starts from the 0.5 reached so far, with a full second of its own: 0.5 s later it stands at
  // 0.25.
  stage.fade.FadeTo(0, 1).SetEase(tween::Ease::Linear);
  stage.Ticks(2);
  EXPECT_NEAR(stage.fade.alpha, 0.25f, 1e-5f) << "from 0.5 back down, half-way";
  stage.Ticks(2);
  EXPECT_FLOAT_EQ(stage.fade.alpha, 0);
  EXPECT_EQ(stage.finished, 1) << "the stopped fade never finished";
}

TEST(SpriteMaterial, HoldsTheShadersFadeAmountByItsPropertyName) {
  Engine engine;
  SpriteRenderer& lamp = engine.scenes().CreateScene("Room").CreateObject("Lamp").AddComponent<SpriteRenderer>();
  EXPECT_TRUE(SpriteMaterial::HasProperty("_FadeAmount"));
  EXPECT_FLOAT_EQ(lamp.material.GetFloat("_FadeAmount"), 0);
  lamp.material.SetFloat("_FadeAmount", 0.25f);
  EXPECT_FLOAT_EQ(lamp.material.fadeAmount, 0.25f);
  // The fade amount takes its share off the alpha: 0.8 * (1 - 0.25) = 0.6.
  EXPECT_FLOAT_EQ(lamp.material.DrawnAlpha(0.8f), 0.6f);
  lamp.material.fadeAmount = 1.5f;  // an overshooting ease
  // 1 - 1.5 would be negative; the drawn alpha stops at 0, though the field keeps 1.5.
  EXPECT_FLOAT_EQ(lamp.material.DrawnAlpha(1), 0);
  // An unknown property name throws on write and on read, and leaves the known value as it was.
  EXPECT_THROW(lamp.material.SetFloat("_Fade", 1), std::invalid_argument);
  EXPECT_THROW(static_cast<void>(lamp.material.GetFloat("_Glow")), std::invalid_argument);
  EXPECT_FLOAT_EQ(lamp.material.fadeAmount, 1.5f);

  // What a reaction does: tween the property from where it stands.
  lamp.material.fadeAmount = 0;
  // The getter supplies the start value and the setter receives each step. Two ticks cover 0.5 s
  // of the one-second run from 0 to 1, hence 0.5.
  engine.tweens()
      .Float(lamp, [&] { return lamp.material.GetFloat("_FadeAmount"); },
             [&](float v) { lamp.material.SetFloat("_FadeAmount", v); }, 1, 1)
      .SetEase(tween::Ease::Linear);
  for (int i = 0; i < 2; ++i) engine.Tick(0.25f);
  EXPECT_NEAR(lamp.material.fadeAmount, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace orvo::engine
