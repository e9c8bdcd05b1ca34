/*
 * Tests how a collision list keeps track of the objects inside it, using scenes loaded from
 * content. A gear is moved in or out through its transform, a tick lets the engine notice, and
 * then the list, its tags and the announced changes are compared with what is expected. An object
 * counts by its own name or by the name its tag puts in place of it. The log of changes has to
 * exist before the first move, since it hears only what is announced while it lives.
 */
#include "interaction/collision_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/game_events.h"
#include "interaction_harness.h"
#include "platform/engine/collider2d.h"

namespace orvo::interaction_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What GameEvents::CollisionListUpdate announced while it lived: "<list object> <change>".
class UpdateLog {
 public:
  UpdateLog() {
    id_ = GameEvents::current().CollisionListUpdate.Add([this](CollisionList& list, ChangeComparer change) {
      entries.push_back(list.gameObject().name() + " " + ChangeComparerName(change));
    });
  }
  // In the tests the log is declared after the game, so it is destroyed first and can still reach
  // the events to take its handler out.
  ~UpdateLog() { GameEvents::current().CollisionListUpdate.Remove(id_); }
  // The handler writes into this object through its address, so the log must not be copied.
  UpdateLog(const UpdateLog&) = delete;
  UpdateLog& operator=(const UpdateLog&) = delete;

  std::vector<std::string> entries;

 private:
  HandlerId id_;
};

// The members are initialized from top to bottom: the scene needs the game, and the slot and the
// gear need the scene. Their order has to stay.
struct Slots {
  Game game{Fixture()};
  engine::Scene& scene = game.Load("Assets/Game/Scenes/Slots.scene");
  CollisionList& slot = *scene.Find("Slot")->GetComponent<CollisionList>();
  engine::GameObject& gear = *scene.Find("Gear");
  // This changes the transform alone. The list learns of it at the next tick.
  void MoveGear(engine::Vector3 to) { gear.transform().SetPosition(to); }
};

TEST(CollisionList, ListsAnObjectOnceHoweverManyOfItsCollidersEnterAndDropsItWhenItLeaves) {
  Slots s;
  UpdateLog log;
  const CollisionListTag* tag = s.gear.GetComponent<CollisionListTag>();
  s.game.Tick();
  EXPECT_THAT(s.slot.currentCollisions(), IsEmpty());

  // Both of the gear's colliders enter in the same step.
  s.MoveGear({0.5f, 0, 0});
  s.game.Tick();
  EXPECT_THAT(s.slot.currentCollisions(), ElementsAre(&s.gear));
  EXPECT_THAT(s.slot.CurrentCollisionListTags(), ElementsAre(tag));
  EXPECT_THAT(log.entries, ElementsAre("Slot Increased"));
  // A move within the slot, with three ticks to follow, must announce nothing more.
  s.MoveGear({0.4f, -0.2f, 0});
  s.game.Tick(3);
  EXPECT_EQ(log.entries.size(), 1u);

  // A second piece, without a tag, joins behind it and adds no tag.
  engine::GameObject& spare = s.scene.CreateObject("Gear");
  // This one is a different object with the same name, so it counts by name. The list keeps the
  // order of entry, the first gear before the spare.
  spare.transform().SetPosition({-0.5f, 0, 0});
  spare.AddComponent<engine::CircleCollider2D>().SetRadius(0.2f);
  s.game.Tick();
  EXPECT_THAT(s.slot.currentCollisions(), ElementsAre(&s.gear, &spare));
  EXPECT_THAT(s.slot.CurrentCollisionListTags(), ElementsAre(tag));

  s.MoveGear({5, 0, 0});
  s.game.Tick();
  EXPECT_THAT(s.slot.currentCollisions(), ElementsAre(&spare));
  EXPECT_THAT(s.slot.CurrentCollisionListTags(), IsEmpty());
  EXPECT_THAT(log.entries, ElementsAre("Slot Increased", "Slot Increased", "Slot Decreased"));
}

// One way of naming and tagging the gear: prepare changes it, counted says whether the list takes
// it, and tagged whether its tag is then found through the list.
struct CountCase {
  const char* name;
  std::function<void(engine::Engine&, engine::GameObject&)> prepare;
  bool counted;
  bool tagged;
};

TEST(CollisionList, CountsAnObjectByItsNameOrItsTagsOverride) {
  const CountCase cases[] = {
      {"named like the list", [](engine::Engine&, engine::GameObject&) {}, true, true},
      {"named like the list, without a tag",
       [](engine::Engine& e, engine::GameObject& g) { e.DestroyImmediate(*g.GetComponent<CollisionListTag>()); }, true,
       false},
      {"named otherwise, the tag overrides to the list's name",
       [](engine::Engine&, engine::GameObject& g) {
         g.SetName("Cog");
         g.GetComponent<CollisionListTag>()->overrideObjectName = "Gear";
       },
       true, true},
      {"named otherwise, the tag overrides to another name",
       [](engine::Engine&, engine::GameObject& g) {
         g.SetName("Cog");
         g.GetComponent<CollisionListTag>()->overrideObjectName = "Bolt";
       },
       false, false},
      {"named otherwise, without a tag",
       [](engine::Engine& e, engine::GameObject& g) {
         g.SetName("Cog");
         e.DestroyImmediate(*g.GetComponent<CollisionListTag>());
       },
       false, false},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    Slots s;
    UpdateLog log;
    // The gear is changed while still outside, so its name and tag are already settled when it
    // enters.
    c.prepare(s.game.engine, s.gear);
    s.MoveGear({0.5f, 0, 0});
    s.game.Tick();
    EXPECT_EQ(s.slot.Contains(s.gear), c.counted);
    EXPECT_EQ(s.slot.CurrentCollisionListTags().size(), c.tagged ? 1u : 0u);
    s.MoveGear({5, 0, 0});
    s.game.Tick();
    EXPECT_THAT(s.slot.currentCollisions(), IsEmpty());
    // An object that was not counted on the way in must not be announced on the way out either.
    if (c.counted) {
      EXPECT_THAT(log.entries, ElementsAre("Slot Increased", "Slot Decreased"));
    } else {
      EXPECT_THAT(log.entries, IsEmpty());
    }
  }
}

TEST(CollisionList, ObjectThatGoesWhileInsideLeavesTheList) {
  const std::pair<const char*, std::function<void(engine::Engine&, engine::GameObject&)>> ways[] = {
      {"destroyed", [](engine::Engine& e, engine::GameObject& g) { e.DestroyImmediate(g); }},
      {"deactivated", [](engine::Engine&, engine::GameObject& g) { g.SetActive(false); }},
  };
  for (const auto& [name, go] : ways) {
    SCOPED_TRACE(name);
    Slots s;
    UpdateLog log;
    s.MoveGear({0.5f, 0, 0});
    s.game.Tick();
    // No tick follows before the checks: the list has to be empty as soon as the call returns.
    // After the destroying case s.gear refers to an object that is gone and must not be used.
    go(s.game.engine, s.gear);
    EXPECT_THAT(s.slot.currentCollisions(), IsEmpty());
    EXPECT_THAT(log.entries, ElementsAre("Slot Increased", "Slot Decreased"));
    // The next tick must not announce the same departure a second time.
    s.game.Tick();
    EXPECT_EQ(log.entries.size(), 2u);
  }
}

TEST(CollisionList, NeighboursComeFromContent) {
  Game game(Fixture());
  engine::Scene& scene = game.Load("Assets/Game/Scenes/Chain.scene");
  CollisionList& left = *scene.Find("Left")->GetComponent<CollisionList>();
  CollisionList& right = *scene.Find("Right")->GetComponent<CollisionList>();
  // The two lists name each other, and this is read straight after loading, without a tick.
  EXPECT_THAT(left.NeighboursLists(), ElementsAre(&right));
  EXPECT_THAT(right.NeighboursLists(), ElementsAre(&left));
  EXPECT_EQ(left.ComponentName, "Gear");
}

}  // namespace
}  // namespace orvo::interaction_test
