/*
 * Drives the scene object remember views through a stage that loads the Workshop scene, and checks
 * both directions of the stored text: what gets written and how it is read back. A state is a line
 * of fields split by semicolons, in the order active, alpha, position, rotation, with x for a
 * field that equals the object's start. Writing happens on a reaction's change or on the
 * announcement before a save; reading happens once, when the object starts, so a state must be in
 * the table before the scene opens. The table belongs to the stage and outlives a closed scene.
 */
#include "state/remember_scene_object_mediator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/exceptions.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "remember_stage.h"

namespace orvo::state_test {
namespace {

using engine::Vector3;
using log::CaptureSink;
using log::Level;
using ::testing::Contains;
using ::testing::HasSubstr;

constexpr const char* kSceneObject = "SceneObject";

// Compares each axis on its own, so a failure shows which one is off; the tolerance absorbs float
// rounding.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(RememberSceneObjectMediator, StoresWhatDiffersFromTheObjectsStart) {
  RememberStage stage;
  stage.Open();
  // A reaction's change is stored at once; nothing else is stored before a save.
  stage.Get<RememberSceneObjectView>("Shelf/Lamp").ChangeByReaction(false);
  // Ghost starts inactive through activeOnStart, so being switched on is its difference, and the
  // first field becomes 1.
  stage.Get<RememberSceneObjectView>("Shelf/Ghost").ChangeByReaction(true);
  EXPECT_EQ(stage.Stored("Lamp", kSceneObject), "0;x;x;x");
  EXPECT_EQ(stage.Stored("Ghost", kSceneObject), "1;x;x;x");
  EXPECT_EQ(stage.Stored("Vase", kSceneObject), std::nullopt);

  engine::GameObject& vase = stage.Object("Shelf/Vase");
  // Each change lands in its own field: active is untouched and stays x, alpha 0.2 is written as
  // 0, and position and rotation get two decimals for each axis.
  vase.transform().SetPosition({1.5f, -2.25f, 0});
  vase.transform().SetLocalEulerAngles({0, 0, 90});
  vase.GetComponent<engine::SpriteRenderer>()->color.a = 0.2f;
  stage.BeforeSave();
  EXPECT_EQ(stage.Stored("Vase", kSceneObject), "x;0;1.50|-2.25|0.00;0.00|0.00|90.00");
  // Never changed: four unchanged fields.
  EXPECT_EQ(stage.Stored("Candle", kSceneObject), "x;x;x;x");
  // The save stores the lamp again, yet its field stays 0: the comparison is with the start, not
  // with the last stored state.
  EXPECT_EQ(stage.Stored("Lamp", kSceneObject), "0;x;x;x");

  // Back where it started, nothing differs any more.
  vase.transform().SetPosition({0.5f, 1, 0});
  vase.transform().SetLocalEulerAngles({0, 0, 0});
  // An alpha of 0.995 still counts as the starting 1, so the field goes back to x instead of
  // recording a tiny difference.
  vase.GetComponent<engine::SpriteRenderer>()->color.a = 0.995f;
  stage.BeforeSave();
  EXPECT_EQ(stage.Stored("Vase", kSceneObject), "x;x;x;x");
}

TEST(RememberSceneObjectMediator, AnObjectHiddenByAReactionComesBackHidden) {
  RememberStage stage;
  stage.Open();
  stage.Get<RememberSceneObjectView>("Shelf/Lamp").ChangeByReaction(false);
  // Moved by other means and never saved: not kept.
  stage.Object("Shelf/Vase").transform().SetPosition({4, 4, 0});
  // Reopening destroys the scene's objects and loads new ones, so everything below is looked up
  // again by path; a reference taken earlier would dangle.
  stage.Reopen();
  EXPECT_FALSE(stage.Object("Shelf/Lamp").activeSelf());
  EXPECT_TRUE(stage.Get<RememberSceneObjectView>("Shelf/Lamp").WasInitialized());
  ExpectNear(stage.Object("Shelf/Vase").transform().position(), {0.5f, 1, 0});
}

TEST(RememberSceneObjectMediator, TwoObjectsWithOneNameShareAState) {
  RememberStage stage;
  stage.Open();
  stage.Get<RememberSceneObjectView>("Shelf/Left/Candle").ChangeByReaction(false);
  // The open scene shows no sharing yet: the other candle reads the common entry only when it
  // starts. The key holds scene, object name and type but no path, so Left and Right collide.
  EXPECT_TRUE(stage.Object("Shelf/Right/Candle").activeSelf());
  stage.Reopen();
  EXPECT_FALSE(stage.Object("Shelf/Left/Candle").activeSelf());
  EXPECT_FALSE(stage.Object("Shelf/Right/Candle").activeSelf());
  EXPECT_EQ(stage.Stored("Candle", kSceneObject), "0;x;x;x");
}

TEST(RememberSceneObjectMediator, PutsBackEachFormOfTheStoredState) {
  struct Case {
    const char* object;
    std::optional<std::string> stored;
    bool active;
    float alpha;  // the vase's
    Vector3 position;
    float rotationZ;
  };
  // Where the vase starts. Rows for other objects repeat it only as filler, since alpha, position
  // and rotation are checked for the vase alone.
  const Vector3 start{0.5f, 1, 0};
  // Ghost tells two outcomes apart, because its object is active in the scene while its
  // activeOnStart is off: true after an ignored text means nobody touched it, false means
  // activeOnStart was applied.
  const Case cases[] = {
      // Nothing stored: activeOnStart.
      {"Lamp", std::nullopt, true, 1, start, 0},
      {"Ghost", std::nullopt, false, 1, start, 0},
      {"Ghost", "?", false, 1, start, 0},
      // The first form: only "1" is active.
      {"Ghost", "1", true, 1, start, 0},
      {"Lamp", "0", false, 1, start, 0},
      {"Lamp", "yes", false, 1, start, 0},
      // Two fields are no form: nothing changes, not even to activeOnStart.
      {"Lamp", "0;x", true, 1, start, 0},
      {"Ghost", "0;x", true, 1, start, 0},
      // The second form, without rotation; "x" keeps what the object has.
      {"Vase", "0;0;-1.00|2.50|0.00", false, 0, {-1, 2.5f, 0}, 0},
      {"Vase", "x;x;x", true, 1, start, 0},
      // The third form.
      {"Vase", "1;0;3.00|0.25|1.00;0.00|0.00|45.00", true, 0, {3, 0.25f, 1}, 45},
      {"Ghost", "x;x;x;x", false, 1, start, 0},
      {"Ghost", "1;x;x;x", true, 1, start, 0},
      // Five fields: nothing.
      {"Lamp", "0;x;x;x;x", true, 1, start, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + " " + c.stored.value_or("<none>"));
    RememberStage stage;
    // The state has to be in the table before Open, which runs the frame where the views start and
    // read it. Each case has a fresh stage, so no entry leaks into the next.
    if (c.stored) stage.Preset(c.object, kSceneObject, *c.stored);
    const CaptureSink log;
    stage.Open();
    const std::string path = std::string("Shelf/") + c.object;
    EXPECT_EQ(stage.Object(path).activeSelf(), c.active);
    // Even a text of no known form leaves the view initialized and, as the last check shows, logs
    // no error.
    EXPECT_TRUE(stage.Get<RememberSceneObjectView>(path).WasInitialized());
    if (std::string(c.object) == "Vase") {
      engine::GameObject& vase = stage.Object(path);
      EXPECT_FLOAT_EQ(vase.GetComponent<engine::SpriteRenderer>()->color.a, c.alpha);
      ExpectNear(vase.transform().position(), c.position);
      EXPECT_NEAR(vase.transform().eulerAngles().z, c.rotationZ, 1e-3f);
    }
    EXPECT_EQ(log.Count(Level::Error), 0u);
  }
}

// Fields are applied from left to right, so the 0 for active and the 0 for alpha take effect
// before the position fails. The position is all or nothing: in 1.5|abc|0 the x is a good number,
// yet the vase stays at 0.5. With too few parts, as in 1|2, the error quotes the whole field.
TEST(RememberSceneObjectMediator, ABadNumberFailsWithItsTextAfterTheFieldsBeforeIt) {
  struct Case {
    const char* stored;
    const char* error;
  };
  // A comma before the decimals is no number, whatever the machine's locale.
  for (const Case& c : {Case{"0;0;1.5|abc|0;x", "For string abc"}, Case{"0;0;1,5|2|0;x", "For string 1,5"},
                        Case{"0;0;1|2;x", "For string 1|2"}}) {
    SCOPED_TRACE(c.stored);
    RememberStage stage;
    stage.Preset("Vase", kSceneObject, c.stored);
    const CaptureSink log;
    stage.Open();
    EXPECT_THAT(log.Texts(Level::Error), Contains(HasSubstr("`Shelf/Vase` (RememberSceneObjectView) failed in Start")));
    EXPECT_THAT(log.Texts(Level::Exception), Contains(c.error));
    engine::GameObject& vase = stage.Object("Shelf/Vase");
    EXPECT_FALSE(vase.activeSelf());
    EXPECT_FLOAT_EQ(vase.GetComponent<engine::SpriteRenderer>()->color.a, 0);
    ExpectNear(vase.transform().position(), {0.5f, 1, 0});
    EXPECT_FALSE(stage.Get<RememberSceneObjectView>("Shelf/Vase").WasInitialized());
  }
}

TEST(RememberSceneObjectMediator, WithoutAGameStateTheStartFailsNamingTheObject) {
  // This stage has no table at all, so its Stored and Preset must not be called here: they would
  // go through a null state.
  RememberStage stage(false);
  const CaptureSink log;
  stage.Open();
  EXPECT_THAT(
      log.Texts(Level::Exception),
      Contains("Lamp.OnStart Game state not loaded yet: Game state service - remembered states is not loaded yet."));
  EXPECT_TRUE(stage.Object("Shelf/Lamp").activeSelf());
  EXPECT_FALSE(stage.Get<RememberSceneObjectView>("Shelf/Lamp").WasInitialized());
}

}  // namespace
}  // namespace orvo::state_test
