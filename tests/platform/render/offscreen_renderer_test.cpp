/*
 * Builds a small scene on a Stage, draws it into a picture and compares single pixels with the
 * colours expected there. The default view shows 20 x 10 world units on 200 x 100 pixels, so a
 * unit is 10 pixels, the world's origin is at pixel (100, 50), and y goes up in the world but down
 * in the picture. Drawing reads the scene as it is at that moment, so tests change it and draw
 * again. Those that depend on time tick the engine first.
 */
#include "platform/render/offscreen_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/engine/particle_system.h"
#include "platform/engine/screen_fade.h"
#include "platform/engine/video_player.h"
#include "platform/skeletal/skeleton_components.h"
#include "platform/tween/tween.h"
#include "render_stage.h"

namespace orvo::render::test {
namespace {

using engine::Vector3;

::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 2) {
  // Channels may differ by a little because blending rounds. Alpha is not compared.
  const auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ")";
  return ::testing::AssertionSuccess();
}

struct Sample {
  int x, y;
  Rgba colour;
};
// Each pixel in turn, named by where it is when it is off.
void ExpectPixels(const Picture& frame, std::initializer_list<Sample> samples) {
  // The checks do not stop at the first failure, so one run lists every pixel that is off.
  for (const Sample& s : samples) EXPECT_TRUE(Near(frame.At(s.x, s.y), s.colour)) << "at " << s.x << ", " << s.y;
}

TEST(OffscreenRenderer, ASpriteIsDrawnAtItsPlaceInItsColour) {
  Stage s;
  // 1 x 1 at (2, 1): pixels 115..125 across, 35..45 down.
  s.Sprite("Red", {2, 1, 0}, s.Paint("red", 4, 4, kRed));
  // A white picture takes on the tint exactly, so pure green is expected.
  engine::SpriteRenderer& tinted = s.Sprite("Tinted", {-5, -2, 0}, s.Paint("white", 4, 4, kWhite), {2, 1});
  tinted.color = {0, 1, 0, 1};
  // Uses the picture painted as "white" just above, so that one has to be painted first.
  engine::SpriteRenderer& faint = s.Sprite("Faint", {-8, 3, 0}, "Assets/white.png");
  faint.color = {1, 1, 1, 0.5f};
  const Picture frame = s.Draw();
  ASSERT_EQ(frame.width(), 200);
  ASSERT_EQ(frame.height(), 100);
  // Points just inside and just outside the edges pin down the place and size as well as the
  // colour.
  ExpectPixels(frame, {{120, 40, kRed},
                       {116, 36, kRed},
                       {113, 40, kBlack},
                       {120, 47, kBlack},
                       // Tinted green, 2 x 1 at (-5, -2): pixels 40..60 across, 65..75 down.
                       {42, 70, kGreen},
                       {58, 70, kGreen},
                       {62, 70, kBlack},
                       // Half alpha over black.
                       {20, 20, {128, 128, 128, 255}}});
}

// The keys apply in turn: sorting layer, then sorting order, then distance from the camera, then
// place in the scene. The camera looks from negative z, so a smaller z is nearer: A at -1 covers B
// at 0, and A at 2 is covered.
TEST(OffscreenRenderer, OverlappingSpritesAreDrawnInSortingOrder) {
  struct Case {
    const char* what;
    std::string layerA, layerB;
    int orderA, orderB;
    float zA, zB;
    Rgba top;
  };
  const Case cases[] = {
      {"a higher sorting order draws on top", "Default", "Default", 1, 0, 0, 0, kRed},
      {"a later sorting layer beats any order", "Default", "Front", 5, 0, 0, 0, kBlue},
      {"an earlier sorting layer loses to any order", "Back", "Default", 5, 0, 0, 0, kBlue},
      {"on equal order the nearer one", "Default", "Default", 0, 0, -1, 0, kRed},
      {"on equal order the nearer one, the other way", "Default", "Default", 0, 0, 2, 0, kBlue},
      {"on a tie the later in the scene", "Default", "Default", 0, 0, 0, 0, kBlue},
      {"an unknown layer counts as Default", "Nowhere", "Default", 1, 0, 0, 0, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    // The layers are listed from back to front, and Default stands in the middle so that a named
    // layer can lose to it as well as win.
    s.settings.sortingLayers = {"Back", "Default", "Front"};
    // A covers 80 to 120 across and B, one unit to the right, covers 90 to 130. Pixel 105 is in
    // both, 85 only in A and 125 only in B.
    engine::SpriteRenderer& a = s.Sprite("A", {0, 0, c.zA}, s.Paint("red", 2, 2, kRed), {4, 4});
    engine::SpriteRenderer& b = s.Sprite("B", {1, 0, c.zB}, s.Paint("blue", 2, 2, kBlue), {4, 4});
    a.sortingLayer = c.layerA;
    b.sortingLayer = c.layerB;
    a.sortingOrder = c.orderA;
    b.sortingOrder = c.orderB;
    // Where they overlap, A alone, B alone.
    ExpectPixels(s.Draw(), {{105, 50, c.top}, {85, 50, kRed}, {125, 50, kBlue}});
  }
}

// Cameras draw in order of depth, each over what is already there. The room is still red around
// the close-up, so the upper camera must not clear the frame before it draws.
TEST(OffscreenRenderer, AHigherCameraDrawsOverALowerOne) {
  for (const bool roomOnTop : {false, true}) {
    SCOPED_TRACE(roomOnTop);
    Stage s;
    s.Sprite("Room", {0, 0, 0}, s.Paint("red", 2, 2, kRed), {20, 10});
    // A close-up far off in the world, through its own camera.
    engine::Camera& zoom = s.Camera(s.scene, "Zoom Camera", {100, 0, -10}, roomOnTop ? -1.0f : 20.0f);
    // 6 x 4 units at the centre of the zoom camera's view, 70 to 130 across and 30 to 70 down. It
    // is too far away for the room's camera to see.
    s.Sprite("Close-up", {100, 0, 0}, s.Paint("blue", 2, 2, kBlue), {6, 4});
    (void)zoom;
    const Picture frame = s.Draw();
    EXPECT_TRUE(Near(frame.At(100, 50), roomOnTop ? kRed : kBlue));
    EXPECT_TRUE(Near(frame.At(10, 10), kRed));  // the room around the close-up
  }
}

TEST(OffscreenRenderer, WhatIsHiddenIsNotDrawn) {
  struct Case {
    const char* what;
    void (*hide)(engine::SpriteRenderer&);
  };
  const Case cases[] = {
      {"an inactive object", [](engine::SpriteRenderer& r) { r.gameObject().SetActive(false); }},
      {"under an inactive parent", [](engine::SpriteRenderer& r) { r.gameObject().parent()->SetActive(false); }},
      {"a disabled renderer", [](engine::SpriteRenderer& r) { r.SetEnabled(false); }},
      {"a transparent colour", [](engine::SpriteRenderer& r) { r.color.a = 0; }},
      {"no picture", [](engine::SpriteRenderer& r) { r.sprite.clear(); }},
      {"a camera that is off", [](engine::SpriteRenderer& r) {
         r.gameObject().scene()->Find("Camera")->GetComponent<engine::Camera>()->SetEnabled(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    engine::GameObject& parent = s.scene.CreateObject("Parent");
    // The sprite sits on a child, so that one case can hide it through its parent.
    engine::GameObject& child = parent.CreateChild("Red");
    engine::SpriteRenderer& red = s.Sprite(child, s.Paint("red", 2, 2, kRed), {4, 4});
    // Drawn once before hiding, so that a black pixel afterwards can only come from the change.
    EXPECT_TRUE(Near(s.Draw().At(100, 50), kRed));
    c.hide(red);
    EXPECT_TRUE(Near(s.Draw().At(100, 50), kBlack));
  }
}

TEST(OffscreenRenderer, SpritesFlipAndTurn) {
  struct Case {
    const char* what;
    bool sideBySide;  // red left, blue right; otherwise red above, blue below
    bool flipX, flipY;
    Vector3 scale;
    Vector3 turn;  // Euler degrees; about z counter-clockwise in the world
    // A case fills in only the pair that is checked, left and right or top and bottom, and leaves
    // the other empty.
    Rgba left, right, top, bottom;
  };
  // Flips and turns combine as mirrorings, so two along the same axis cancel out: flipX with a
  // negative x scale, or with half a turn about y, looks as drawn. A sprite seen from behind is
  // still drawn, only mirrored. In the last case the quarter turn brings blue to the top, and the
  // turn about y then swaps left and right but not top and bottom.
  const Case cases[] = {
      {"as drawn", true, false, false, {1, 1, 1}, {}, kRed, kBlue, {}, {}},
      {"flipX", true, true, false, {1, 1, 1}, {}, kBlue, kRed, {}, {}},
      {"a negative x scale flips too", true, false, false, {-1, 1, 1}, {}, kBlue, kRed, {}, {}},
      {"both cancel out", true, true, false, {-1, 1, 1}, {}, kRed, kBlue, {}, {}},
      {"flipY", false, false, true, {1, 1, 1}, {}, {}, {}, kBlue, kRed},
      {"a quarter turn brings the right side up", true, false, false, {1, 1, 1}, {0, 0, 90}, {}, {}, kBlue, kRed},
      {"half a turn about y shows the back: mirrored", true, false, false, {1, 1, 1}, {0, 180, 0}, kBlue, kRed, {}, {}},
      {"turned back and flipped: as drawn", true, true, false, {1, 1, 1}, {0, -180, 0}, kRed, kBlue, {}, {}},
      {"half a turn about x: upside down", false, false, false, {1, 1, 1}, {180, 0, 0}, {}, {}, kBlue, kRed},
      {"half a turn about z: turned, not mirrored", true, false, false, {1, 1, 1}, {0, 0, 180}, kBlue, kRed, {}, {}},
      {"a quarter turn about z, then half a turn about y", true, false, false, {1, 1, 1}, {0, 180, 90}, {}, {}, kBlue, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    const std::string picture = s.PaintHalves("halves", c.sideBySide, kRed, kBlue);
    // 4 x 4 units at the centre: 80..120 across, 30..70 down.
    engine::SpriteRenderer& sprite = s.Sprite("Halves", {0, 0, 0}, picture, {4, 4});
    sprite.flipX = c.flipX;
    sprite.flipY = c.flipY;
    sprite.transform().SetLocalScale(c.scale);
    sprite.transform().SetLocalEulerAngles(c.turn);
    const Picture frame = s.Draw();
    // Halves painted side by side still lie left and right after no turn or half a turn about z. A
    // quarter turn puts them above each other, so those cases go to the other branch.
    if (c.sideBySide && (c.turn.z == 0 || c.turn.z == 180)) {
      EXPECT_TRUE(Near(frame.At(85, 50), c.left));
      EXPECT_TRUE(Near(frame.At(115, 50), c.right));
    } else {
      EXPECT_TRUE(Near(frame.At(100, 35), c.top));
      EXPECT_TRUE(Near(frame.At(100, 65), c.bottom));
    }
  }
}

TEST(OffscreenRenderer, ACameraDrawsOnlyInItsViewport) {
  Stage s;
  engine::Camera& camera = *s.scene.Find("Camera")->GetComponent<engine::Camera>();
  // The right half of the frame: pixels 100 to 200 across, at full height.
  camera.viewport = {0.5f, 0, 0.5f, 1};
  // Half as wide a view: the camera's position is at the centre of the right half.
  s.Sprite("Dot", {0, 0, 0}, s.Paint("red", 2, 2, kRed), {1, 1});
  // Behind the dot and larger than the view, so it would spill into the left half if drawing were
  // not cut off at the viewport.
  s.Sprite("Wall", {0, 0, 1}, s.Paint("blue", 2, 2, kBlue), {100, 100});
  ExpectPixels(s.Draw(), {{50, 50, kBlack}, {110, 20, kBlue}, {150, 50, kRed}});
}

TEST(OffscreenRenderer, WhatATweenMovesIsDrawnWhereItMovedTo) {
  Stage s;
  engine::SpriteRenderer& sprite = s.Sprite("Mover", {0, 0, 0}, s.Paint("red", 2, 2, kRed));
  // The move ends at (5, 2), which is pixel (150, 30).
  s.engine.tweens().Move(sprite.transform(), {5, 2, 0}, 1).SetEase(tween::Ease::Linear);
  // The fade works through a getter and a setter, here on the sprite's own alpha, and ends at 0.5
  // after one second.
  s.engine.tweens().Fade(
      sprite, [&] { return sprite.color.a; }, [&](float a) { sprite.color.a = a; }, 0.5f, 1);
  // 30 ticks of 0.05 make 1.5 seconds, well past the end of both tweens, so the exact final values
  // are drawn.
  for (int i = 0; i < 30; ++i) s.engine.Tick(0.05f);
  const Picture frame = s.Draw();
  EXPECT_TRUE(Near(frame.At(100, 50), kBlack));
  EXPECT_TRUE(Near(frame.At(150, 30), {128, 0, 0, 255}));
}

// The fade amount is what is taken away: alpha is multiplied by one minus the amount. At 0.5 red
// drops to 128, at 1 nothing is left, and with a colour alpha of 0.5 as well it is 0.5 x 0.5 x 255
// = 64.
TEST(OffscreenRenderer, TheMaterialsFadeAmountTakesItsShareOfTheSpritesAlpha) {
  Stage s;
  engine::SpriteRenderer& half = s.Sprite("Half", {-5, 0, 0}, s.Paint("red", 2, 2, kRed));
  half.material.SetFloat("_FadeAmount", 0.5f);
  engine::SpriteRenderer& gone = s.Sprite("Gone", {5, 0, 0}, "Assets/red.png");
  gone.material.SetFloat("_FadeAmount", 1);
  engine::SpriteRenderer& both = s.Sprite("Both", {0, 3, 0}, "Assets/red.png");
  both.color.a = 0.5f;
  both.material.SetFloat("_FadeAmount", 0.5f);
  const Picture frame = s.Draw();
  EXPECT_TRUE(Near(frame.At(50, 50), {128, 0, 0, 255}));
  EXPECT_TRUE(Near(frame.At(150, 50), kBlack));
  EXPECT_TRUE(Near(frame.At(100, 20), {64, 0, 0, 255}));
}

// A particle stays where it was born (no speed), drawn through the camera as a square of its size,
// fading with its age.
TEST(OffscreenRenderer, ParticlesAreDrawnWhereTheyAreInTheirColour) {
  Stage s;
  engine::GameObject& fire = s.scene.CreateObject("Fire");
  fire.transform().SetPosition({-4, 2, 0});
  auto& particles = fire.AddComponent<engine::ParticleSystem>();
  // No steady emission, so the burst's single particle is the only one.
  particles.rateOverTime = 0;
  particles.bursts = {{0, 1, 1, 0.01f}};
  particles.startSpeed = 0;
  particles.startSize = 1;
  particles.startLifetime = 2;
  particles.startColor = {0, 1, 0, 1};
  particles.Play();
  // A short first tick lets the burst happen, and the long one after it ages the particle.
  s.engine.Tick(0.05f);
  s.engine.Tick(1);  // half its life gone
  ASSERT_EQ(particles.particleCount(), 1);
  // The particle is 1 to 1.05 seconds old out of 2, so between 0.475 and 0.5 of its strength is
  // left, about 121 to 128. The wider tolerance below covers that range.
  const Picture frame = s.Draw();
  // 1 x 1 at (-4, 2): pixels 55..65 across, 25..35 down, at half strength.
  EXPECT_TRUE(Near(frame.At(60, 30), {0, 122, 0, 255}, 6));
  EXPECT_TRUE(Near(frame.At(67, 30), kBlack));
  // Stopping must also clear here, since the particle already born still has half its life to go.
  particles.Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(Near(s.Draw().At(60, 30), kBlack));
}

// No frame is decoded: a playing video shows its placeholder over its sprite, with a bar along the
// bottom as long as the part played; a stopped one shows the sprite.
TEST(OffscreenRenderer, APlayingVideoShowsItsPlaceholderFrameOverItsSprite) {
  Stage s;
  engine::SpriteRenderer& screen = s.Sprite("Screen", {0, 0, 0}, s.Paint("white", 4, 4, kWhite), {8, 6});
  engine::VideoClip clip;
  clip.path = "Assets/news.webm";
  clip.length = 4;
  auto& video = screen.gameObject().AddComponent<engine::VideoPlayer>();
  video.SetClip(&clip);
  video.Play();
  s.engine.Tick(0.05f);
  for (int i = 0; i < 40; ++i) s.engine.Tick(0.05f);  // 2 s of 4
  // The tolerance allows for one tick more or less, depending on when playback begins to count.
  ASSERT_NEAR(video.time(), 2, 0.06);
  // 8 x 6 at the centre: pixels 60..140 across, 20..80 down; the bar is the bottom 5 pixels.
  const Picture playing = s.Draw();
  // Half of the clip is played, so the bar fills 60 to 100 of the 80 pixels across: 62 is on it
  // and 138 is past its end.
  EXPECT_TRUE(Near(playing.At(62, 78), {230, 230, 230, 255}));
  EXPECT_TRUE(Near(playing.At(138, 78), {20, 26, 41, 255}));
  // Above the bar the dark placeholder has to cover the white sprite completely.
  EXPECT_TRUE(Near(playing.At(62, 25), {20, 26, 41, 255}));
  video.Stop();
  EXPECT_TRUE(Near(s.Draw().At(62, 25), kWhite));
}

TEST(OffscreenRenderer, ScreenFadesCoverEverythingByTheirOpacityAndOrder) {
  Stage s;
  s.Sprite("Red", {0, 0, 0}, s.Paint("red", 2, 2, kRed), {20, 10});
  engine::GameObject& fades = s.scene.CreateObject("Fades");
  auto& black = fades.AddComponent<engine::ScreenFade>();
  // Half black over red leaves 128.
  black.alpha = 0.5f;
  const Picture halfway = s.Draw();
  EXPECT_TRUE(Near(halfway.At(100, 50), {128, 0, 0, 255}));
  auto& blue = fades.AddComponent<engine::ScreenFade>();
  blue.color = {0, 0, 1, 1};
  blue.alpha = 1;
  blue.sortingOrder = -1;  // under the black one
  // Opaque blue hides the red first, and half black over it then leaves 128. In the opposite order
  // the pixel would be full blue.
  EXPECT_TRUE(Near(s.Draw().At(100, 50), {0, 0, 128, 255}));
  // A fade at alpha 0 leaves no trace, even while its component is still there.
  black.alpha = 0;
  blue.alpha = 0;
  EXPECT_TRUE(Near(s.Draw().At(100, 50), kRed));
}

// The alphas of all groups from the image's own object upwards are multiplied with the image's
// alpha: 0.5 x 0.5 x 1 leaves 64 of 255.
TEST(OffscreenRenderer, CanvasGroupsFadeTheImagesUnderThem) {
  struct Case {
    const char* what;
    float outer, inner, image;
    Rgba expected;
  };
  const Case cases[] = {
      {"a group at half alpha", 0.5f, 1, 1, {128, 128, 128, 255}},
      {"nested groups multiply", 0.5f, 0.5f, 1, {64, 64, 64, 255}},
      {"with the image's own alpha", 1, 0.5f, 0.5f, {64, 64, 64, 255}},
      {"a group at zero hides it", 0, 1, 1, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    engine::GameObject& outer = s.scene.CreateObject("Outer");
    outer.AddComponent<engine::CanvasGroup>().alpha = c.outer;
    engine::GameObject& inner = outer.CreateChild("Inner");
    // This group sits on the same object as the image and still applies to it.
    inner.AddComponent<engine::CanvasGroup>().alpha = c.inner;
    engine::Image& image = inner.AddComponent<engine::Image>();  // no size: the whole canvas
    image.color = {1, 1, 1, c.image};
    const Picture frame = s.Draw();
    // Two opposite corners, because an image without a size has to fill the whole canvas.
    EXPECT_TRUE(Near(frame.At(10, 10), c.expected));
    EXPECT_TRUE(Near(frame.At(190, 90), c.expected));
  }
}

TEST(OffscreenRenderer, AnotherShapeOfPictureIsLetterboxed) {
  Stage s;
  // A 4:3 picture of the 2:1 screen: 200 x 100 at 25 pixels down, black bars above and below.
  s.Sprite("Fill", {0, 0, 1}, s.Paint("green", 2, 2, kGreen), {20, 10});
  // Its centre at (10, 10) of the screen moves down by the bar of 25 pixels, to (10, 35) in the
  // picture.
  s.Sprite("Corner", {-9, 4, 0}, s.Paint("red", 2, 2, kRed));  // pixels 5..15, 5..15 of the screen
  const Picture frame = s.Draw(200, 150);
  ASSERT_EQ(frame.height(), 150);
  // The samples on both sides of rows 25 and 125 pin the edges of the bars.
  ExpectPixels(frame, {{100, 10, kBlack},
                       {100, 24, kBlack},
                       {100, 26, kGreen},
                       {100, 123, kGreen},
                       {100, 126, kBlack},
                       {10, 35, kRed}});
  // Scaled down to half, the same frame keeps its places.
  const Picture half = s.Draw(100, 100);
  // In 100 x 100 the screen is 100 x 50 with bars of 25 again, so the corner's centre lands at (5,
  // 5 + 25).
  EXPECT_TRUE(Near(half.At(5, 30), kRed));
  EXPECT_TRUE(Near(half.At(50, 20), kBlack));
}

TEST(OffscreenRenderer, CanvasesOfACameraAreCoveredByHigherCamerasAndOverlaysCoverAll) {
  Stage s;
  // The room's title, drawn with the room's camera; a close-up above it; a fade over everything.
  engine::GameObject& title = s.scene.CreateObject("Title");
  engine::Canvas& roomCanvas = title.AddComponent<engine::Canvas>();
  // Naming a camera makes the canvas part of that camera's drawing, so a camera of greater depth
  // paints over it.
  roomCanvas.worldCamera = engine::MakeHandle(*s.scene.Find("Camera")->GetComponent<engine::Camera>());
  title.AddComponent<engine::Image>().color = {1, 1, 1, 1};
  s.Camera(s.scene, "Zoom Camera", {100, 0, -10}, 20);
  // 4 x 4 units through the zoom camera: 80 to 120 across and 30 to 70 down, which leaves the
  // title visible at (20, 20).
  s.Sprite("Close-up", {100, 0, 0}, s.Paint("blue", 2, 2, kBlue), {4, 4});
  engine::GameObject& fade = s.scene.CreateObject("Fade");
  // With no camera named this is an overlay, drawn after all the cameras.
  fade.AddComponent<engine::Canvas>().sortingOrder = 100;
  engine::Image& spot = fade.AddComponent<engine::Image>();
  spot.color = {1, 0, 0, 1};
  spot.size = {20, 20};
  fade.transform().SetPosition({60, 0, 0});  // canvas pixels from the centre: 150..170 across
  ExpectPixels(s.Draw(), {{20, 20, kWhite}, {100, 50, kBlue}, {160, 50, kRed}});
  // A canvas ordered below another overlay is drawn first.
  fade.GetComponent<engine::Canvas>()->sortingOrder = -1;
  engine::GameObject& cover = s.scene.CreateObject("Cover");
  // This object has an image but no Canvas of its own. It is still drawn as an overlay, above the
  // one ordered at -1.
  cover.AddComponent<engine::Image>().color = {0, 1, 0, 1};
  EXPECT_TRUE(Near(s.Draw().At(160, 50), kGreen));
}

// Where the lit pixels of a frame lie.
struct Bounds {
  // The edges start inside out, so the first lit pixel sets all four. When nothing is lit, `right`
  // stays at -1, which the tests check before they trust the rest.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  Rgba brightest;
};
Bounds LitPixels(const Picture& frame) {
  Bounds b;
  int best = 0;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      const Rgba p = frame.At(x, y);
      const int sum = p.r + p.g + p.b;
      // Skips the background and the faintest rims of smoothed letters. For pure red text the cut
      // is at 60 of 255, just under a quarter of full strength.
      if (sum < 60) continue;
      b.left = std::min(b.left, x), b.right = std::max(b.right, x);
      b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
      // The brightest pixel stands for the text's colour, because pixels at a letter's rim are
      // blended with the background.
      if (sum > best) best = sum, b.brightest = p;
    }
  return b;
}

TEST(OffscreenRenderer, TextsAreDrawnInTheirSizeColourAndAlignment) {
  struct Case {
    engine::TextAnchor alignment;
    bool left, right, top, bottom;  // which edges of the 200 x 100 canvas the text keeps to
  };
  using engine::TextAnchor;
  const Case cases[] = {
      {TextAnchor::UpperLeft, true, false, true, false},
      {TextAnchor::MiddleCenter, false, false, false, false},
      {TextAnchor::LowerRight, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    Stage s;
    engine::Text& text = s.scene.CreateObject("Label").AddComponent<engine::Text>();
    text.text = "Hall";
    text.fontSize = 20;
    text.color = {1, 0, 0, 1};
    text.alignment = c.alignment;
    const Bounds lit = LitPixels(s.Draw());
    ASSERT_GE(lit.right, 0) << "nothing drawn";
    // Nearly full red with little green, as one fully covered pixel inside a letter should be.
    EXPECT_GT(lit.brightest.r, 200);
    EXPECT_LT(lit.brightest.g, 40);
    // About 20 pixels high and a few letters wide.
    EXPECT_GE(lit.bottom - lit.top, 10);
    EXPECT_LE(lit.bottom - lit.top, 22);
    EXPECT_GE(lit.right - lit.left, 25);
    EXPECT_LE(lit.right - lit.left, 70);
    // Compared as equal and not just required, so a text that touches an edge it is not aligned to
    // fails as well.
    EXPECT_EQ(lit.left < 10, c.left);
    EXPECT_EQ(lit.right > 190, c.right);
    EXPECT_EQ(lit.top < 10, c.top);
    EXPECT_EQ(lit.bottom > 90, c.bottom);
    // A text aligned to neither side is centred. The tolerance is there because letters do not
    // fill their line evenly.
    if (!c.left && !c.right) {
      EXPECT_NEAR((lit.left + lit.right) / 2.0, 100, 4);
    }
    if (!c.top && !c.bottom) {
      EXPECT_NEAR((lit.top + lit.bottom) / 2.0, 50, 5);
    }
  }
}

TEST(OffscreenRenderer, LongTextsWrapInsideTheirWidth) {
  Stage s;
  engine::GameObject& label = s.scene.CreateObject("Label");
  engine::Text& text = label.AddComponent<engine::Text>();
  text.text = "one two three four five six";
  text.fontSize = 12;
  // Far too narrow for the whole sentence on one line, with height to spare for the wrapped lines.
  text.size = {60, 80};
  text.color = {1, 1, 1, 1};
  const Bounds lit = LitPixels(s.Draw());
  // The element spans 70..130 across, 10..90 down.
  EXPECT_GE(lit.left, 70);
  EXPECT_LE(lit.right, 130);
  EXPECT_GE(lit.bottom - lit.top, 30);  // several lines
}

TEST(OffscreenRenderer, ACutTextShowsOnlyTheLinesItsBoxHolds) {
  struct Case {
    engine::TextOverflowMode mode;
    bool pastTheBox;
  };
  // The same text in the same box, so that only the mode can make the difference.
  for (const Case c : {Case{engine::TextOverflowMode::Overflow, true}, Case{engine::TextOverflowMode::Truncate, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Stage s;
    engine::Text& text = s.scene.CreateObject("Label").AddComponent<engine::Text>();
    // Wrapped to 60 pixels, these words need more lines than a box 30 pixels high can hold.
    text.text = "one two three four five six seven eight";
    text.fontSize = 12;
    text.size = {60, 30};  // 35..65 down
    text.color = {1, 1, 1, 1};
    text.overflowMode = c.mode;
    const Bounds lit = LitPixels(s.Draw());
    ASSERT_GE(lit.right, 0) << "nothing drawn";
    // Holds in both modes: the text starts at the top of its box and runs over only at the bottom.
    EXPECT_GE(lit.top, 35);
    EXPECT_EQ(lit.bottom > 65, c.pastTheBox) << lit.bottom;
  }
}

TEST(OffscreenRenderer, ASkeletalGraphicShowsItsSlotsPicturesOverItsScaledSkeleton) {
  Stage s;
  skeletal::SkeletonData data;
  data.width = 20;
  data.height = 10;
  // The order of the slots is the order of drawing, so "front" covers "back" at the same place.
  data.slots = {"back", "front"};
  data.skins = {{"default", {{"back", s.Paint("blue", 2, 2, kBlue)}, {"front", s.PaintHalves("halves", true, kRed, kGreen)}}}};
  engine::GameObject& object = s.scene.CreateObject("Avatar");
  object.transform().SetPosition({-50, 0, 0});  // UI pixels from the centre
  auto& graphic = object.AddComponent<skeletal::SkeletonGraphic>();
  graphic.SetSkeletonData(&data);
  // The data must be set before this call, and the skeleton is scaled only after it.
  graphic.Initialize(true);
  // The 20 x 10 skeleton scaled by 2 and 4 gives 40 x 40, centred at pixel 50 because the object
  // sits 50 to the left of the middle.
  graphic.skeleton().SetScale(2, 4);  // 40 x 40, from 30 to 70 across and 30 to 70 down
  const Picture frame = s.Draw();
  // The front slot is drawn over the back one; its left half red, its right half green.
  EXPECT_TRUE(Near(frame.At(40, 50), kRed));
  EXPECT_TRUE(Near(frame.At(60, 50), kGreen));
  // This pixel and the next lie just outside the two side edges, at 30 and 70.
  EXPECT_TRUE(Near(frame.At(25, 50), kBlack));
  EXPECT_TRUE(Near(frame.At(75, 50), kBlack));
  // A negative scale mirrors it; a colour of alpha 0 hides it.
  graphic.skeleton().flipX = true;
  // The half that was on the right, green, now lies on the left.
  EXPECT_TRUE(Near(s.Draw().At(40, 50), kGreen));
  graphic.color.a = 0;
  EXPECT_TRUE(Near(s.Draw().At(50, 50), kBlack));
}

}  // namespace
}  // namespace orvo::render::test
