/*
 * Checks when a renderer reads pictures, keeps them, lets them go and reports the ones it cannot
 * load, through its read and entry counters, captured frames and the log. Tests paint PNG files
 * into a Stage's temporary content folder and place objects that name them. Loads, unloads and
 * asset releases are requested first, then a Tick runs before the result is checked.
 */
#include "platform/render/picture_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/log/log.h"
#include "render_stage.h"

namespace orvo::render::test {
namespace {

using ::testing::ElementsAre;

TEST(Pictures, EachPictureIsReadOnceHoweverManyShowIt) {
  Stage s;
  const std::string red = s.Paint("red", 2, 2, kRed);
  OffscreenRenderer renderer(s.engine, s.settings);
  s.Sprite("A", {0, 0, 0}, red);
  s.Sprite("B", {3, 0, 0}, red);
  s.scene.CreateObject("Icon").AddComponent<engine::Image>().sprite = red;
  s.Sprite("C", {-3, 0, 0}, s.Paint("blue", 2, 2, kBlue));
  renderer.Draw();
  renderer.Draw();
  // Four objects over two frames name two files; a read per object would give 4, and one per
  // object per frame 8.
  EXPECT_EQ(renderer.pictureReads(), 2u);
  EXPECT_EQ(renderer.pictureCount(), 2u);
}

TEST(Pictures, PicturesNothingShowsAreReleasedWithTheUnusedAssets) {
  Stage s;
  const std::string room = s.Paint("room", 2, 2, kRed);
  const std::string shared = s.Paint("shared", 2, 2, kBlue);
  s.builder.scenes["Assets/Room.scene"] = [&](engine::Scene& scene) {
    s.Sprite(scene.CreateObject("Background"), room, {20, 10});
    s.Sprite(scene.CreateObject("Lamp"), shared, {1, 1});
  };
  s.Write("Assets/Room.scene");
  s.Sprite("Icon", {0, 0, 0}, shared);
  OffscreenRenderer renderer(s.engine, s.settings);
  s.engine.scenes().LoadSceneAsync("Assets/Room.scene");
  s.engine.Tick(0.1f);
  // Read as the room's sprites woke.
  EXPECT_EQ(renderer.pictureReads(), 2u);

  // Unloading alone keeps them; the release lets go of the room's own picture only.
  s.engine.scenes().UnloadSceneAsync("Assets/Room.scene");
  s.engine.Tick(0.1f);
  EXPECT_EQ(renderer.pictureCount(), 2u);
  s.engine.UnloadUnusedAssets();
  s.engine.Tick(0.1f);
  // `shared` stays because Icon, in the Stage's own scene, still names it.
  EXPECT_EQ(renderer.pictureCount(), 1u);

  // Back again: read again.
  s.engine.scenes().LoadSceneAsync("Assets/Room.scene");
  s.engine.Tick(0.1f);
  // Two earlier reads plus one for `room`; `shared` was still held.
  EXPECT_EQ(renderer.pictureReads(), 3u);
  EXPECT_EQ(renderer.pictureCount(), 2u);
}

TEST(Pictures, AMissingOrDamagedPictureIsALoadErrorNamingTheFileAndTheObject) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // none: no file
    std::string picture;
    std::string reason;
  };
  // The `s` suffix keeps the zero bytes inside the cut-off PNG, where a plain C string would end
  // at the first.
  const Case cases[] = {
      {"missing", std::nullopt, "Assets/lamp.png", "the file does not exist"},
      {"not a picture", "this is text"s, "Assets/lamp.png", "it is not a picture SDL_image can read"},
      {"a cut-off PNG", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0"s, "Assets/lamp.png",
       "it is not a picture SDL_image can read"},
      {"outside the content", std::nullopt, "../lamp.png", "the path climbs out of the content folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    if (c.bytes) s.content.Write("Assets/lamp.png", *c.bytes);
    const std::string good = s.Paint("good", 2, 2, kBlue);
    s.builder.scenes["Assets/Room.scene"] = [&](engine::Scene& scene) {
      engine::GameObject& room = scene.CreateObject("Room");
      engine::GameObject& lamp = room.CreateChild("Lamp");
      // Added ahead of the sprite renderer, which the expected message numbers as component 2.
      lamp.AddComponent<engine::CanvasGroup>();
      s.Sprite(lamp, c.picture, {4, 4});
      // Fills the 200x100 screen behind the lamp, whose 4x4 units cover only pixels 80 to 120
      // across and 30 to 70 down, so pixel (10, 10) shows this picture alone.
      s.Sprite(room.CreateChild("Good"), good, {20, 10}).sortingOrder = -1;
    };
    s.Write("Assets/Room.scene");
    log::CaptureSink capture;
    OffscreenRenderer renderer(s.engine, s.settings);
    s.engine.scenes().LoadSceneAsync("Assets/Room.scene");
    s.engine.Tick(0.1f);
    // Told as the scene opens, once, however often it is drawn; the rest is drawn.
    const Picture frame = renderer.Capture();
    renderer.Capture();
    const auto errors = capture.Texts(log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Compares up to the end of the reason and ignores what follows. If the reason is absent, npos
    // plus its size wraps to a short prefix, so the comparison still fails.
    EXPECT_EQ(errors[0].substr(0, errors[0].find(c.reason) + c.reason.size()),
              "Assets/Room.scene: Room/Lamp (component 2, SpriteRenderer): field `sprite`: the picture `" + c.picture +
                  "` cannot be loaded: " + c.reason);
    EXPECT_EQ(frame.At(10, 10), kBlue);
  }
}

}  // namespace
}  // namespace orvo::render::test
