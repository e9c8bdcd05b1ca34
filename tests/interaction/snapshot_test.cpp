/*
 * Checks that a snapshot of a small object tree can be taken by hand and put back. Each test
 * builds its own Shelf, changes some objects between taking and restoring, and reads the results
 * straight off them. The first test follows one snapshot component through two restores, a
 * destroyed object and a second taking. The others cover a refusal by a remembered object, a
 * restore with nothing saved, and validation of the variables option.
 */
#include "interaction/snapshot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "framework/exceptions.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "state/remember_views.h"

namespace orvo {
namespace {

// A shelf with a cup and, below the cup, a saucer; the snapshot sits on the shelf. Nothing is
// ticked: the snapshot is taken and restored by hand, as a reaction does.
struct Shelf {
  // The references below point at objects the engine owns, so it stays the first member: members
  // are initialised in this order and destroyed in reverse.
  engine::Engine engine;
  engine::Scene& room = engine.scenes().CreateScene("Room");
  engine::GameObject& shelf = room.CreateObject("Shelf");
  engine::GameObject& cup = shelf.CreateChild("Cup");
  engine::GameObject& saucer = cup.CreateChild("Saucer");
  Snapshot& snapshot = shelf.AddComponent<Snapshot>();
  Shelf() {
    cup.transform().SetPosition({1, 2, 0});
    cup.AddComponent<engine::SpriteRenderer>().color.a = 0.5f;
    saucer.SetActive(false);
  }
};

TEST(Snapshot, KeepsTheGroupAndPutsItBack) {
  Shelf s;
  s.snapshot.TakeSnapshot();
  ASSERT_EQ(s.snapshot.savedSceneObjectSnapshots.size(), 3u);
  // Depth first gives shelf 0, cup 1 and saucer 2, so the last entry shows that the walk reaches
  // an inactive grandchild.
  EXPECT_EQ(s.snapshot.savedSceneObjectSnapshots[2].gameObject.Get(), &s.saucer) << "inactive ones too, depth first";

  s.cup.transform().SetPosition({4, 4, 0});
  s.cup.transform().SetLocalEulerAngles({0, 0, 30});
  s.cup.GetComponent<engine::SpriteRenderer>()->color.a = 1;
  s.saucer.SetActive(true);
  s.snapshot.Restore(false);
  EXPECT_FLOAT_EQ(s.cup.transform().position().x, 1);
  EXPECT_NEAR(s.cup.transform().eulerAngles().z, 0, 1e-3f);
  EXPECT_FALSE(s.saucer.activeSelf());
  EXPECT_FLOAT_EQ(s.cup.GetComponent<engine::SpriteRenderer>()->color.a, 1) << "alpha only when asked";
  // A second restore from the same snapshot works, so restoring does not use up what was saved.
  s.snapshot.Restore(true);
  EXPECT_FLOAT_EQ(s.cup.GetComponent<engine::SpriteRenderer>()->color.a, 0.5f);

  // An object that is gone is left out.
  s.engine.DestroyImmediate(s.saucer);
  EXPECT_NO_THROW(s.snapshot.Restore(true));

  // Without its children, only the snapshot's own object.
  s.snapshot.includeAllChildren = false;
  // Taking again replaces the earlier list instead of adding to it: three entries become one.
  s.snapshot.TakeSnapshot();
  ASSERT_EQ(s.snapshot.savedSceneObjectSnapshots.size(), 1u);
  EXPECT_EQ(s.snapshot.savedSceneObjectSnapshots[0].gameObject.Get(), &s.shelf);
}

TEST(Snapshot, RefusesARememberedObjectThatHasNotPutItsStateBack) {
  Shelf s;
  s.cup.AddComponent<RememberSceneObjectView>();
  try {
    s.snapshot.TakeSnapshot();
    ADD_FAILURE() << "taken";
  } catch (const OrvoEngineException& error) {
    EXPECT_EQ(std::string(error.what()), "Snapshot is taken on not initialized remember.");
  }
  // The refusal is not final: once the view is initialised, the same component takes all three
  // objects.
  s.cup.GetComponent<RememberSceneObjectView>()->SetInitialized();
  s.snapshot.TakeSnapshot();
  EXPECT_EQ(s.snapshot.savedSceneObjectSnapshots.size(), 3u);
}

TEST(Snapshot, RestoringNothingIsLoggedAndChangesNothing) {
  Shelf s;
  const log::CaptureSink log;
  s.cup.transform().SetPosition({4, 4, 0});
  s.snapshot.Restore(true);
  EXPECT_EQ(log.Texts(log::Level::Error),
            std::vector<std::string>{"RestorePositionsFromSnapShot - there are no objects to restore position for. Was "
                                     "snapshot taken? Are these objects enabled?"});
  EXPECT_FLOAT_EQ(s.cup.transform().position().x, 4);
}

TEST(Snapshot, KeepingVariablesNeedsTheirCatalogue) {
  Shelf s;
  EXPECT_NO_THROW(s.snapshot.Validate());
  // With the option off the missing catalogue is accepted; switching it on makes the same
  // component invalid.
  s.snapshot.takeVariablesSnapshot = true;
  try {
    s.snapshot.Validate();
    ADD_FAILURE() << "valid";
  } catch (const ValidateException& error) {
    EXPECT_EQ(std::string(error.what()), "All levels variables must be set.");
  }
}

}  // namespace
}  // namespace orvo
