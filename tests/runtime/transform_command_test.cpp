/*
 * Runs the `Transform` console command on a small scene and compares its result and its log with a
 * table. The command is registered with the engine first, then a room and a lever inside it are
 * placed so that the lever's world values differ from its local ones. Every row runs against that
 * same scene with a fresh log sink, and must log exactly one line whether it succeeds or fails.
 */
#include "runtime/transform_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/log/log.h"

namespace orvo {
namespace {

using ::testing::ElementsAre;

TEST(TransformCommand, LogsWhereTheObjectStandsOrSaysWhatItCannotFind) {
  engine::Engine engine;
  RegisterTransformCommand(engine);
  engine::GameObject& room = engine.scenes().CreateScene("Room").CreateObject("Room");
  room.transform().SetLocalPosition({10, 0, 0});
  engine::GameObject& lever = room.CreateChild("Lever");
  // The log gives world values: the room's 10 plus -7.5 makes 2.5.
  lever.transform().SetLocalPosition({-7.5f, 0.1f, 0});
  // -45 is logged as 315, the same turn within 0 to 360.
  lever.transform().SetLocalEulerAngles({0, 0, -45});
  lever.transform().SetLocalScale({2, 1, 1});
  // The room has no renderer, and its line ends at the parent without a sorting order.
  lever.AddComponent<engine::SpriteRenderer>().sortingOrder = 4;

  struct Case {
    const char* line;
    bool ran;
    const char* logged;
  };
  const Case cases[] = {
      {"Transform Room Room/Lever", true,
       "Transform `Room/Lever` in `Room`: position (2.5, 0.1, 0), rotation (0, 0, 315), scale (2, 1, 1), parent "
       "`Room`, sorting order 4"},
      {"Transform Room Room", true,
       "Transform `Room` in `Room`: position (10, 0, 0), rotation (0, 0, 0), scale (1, 1, 1), parent none"},
      {"Transform Hall Room", false,
       "Console command `Transform` failed: no loaded scene is named `Hall` (loaded: `DontDestroyOnLoad`, `Room`)"},
      {"Transform Room Room/Lamp", false, "Console command `Transform` failed: scene `Room` has no object `Room/Lamp`"},
      {"Transform Room", false, "Console command `Transform` failed: usage: Transform SCENE OBJECT/PATH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    log::CaptureSink captured;
    EXPECT_EQ(engine.console().Run(c.line), c.ran);
    EXPECT_THAT(captured.Texts(), ElementsAre(c.logged));
  }
}

}  // namespace
}  // namespace orvo
