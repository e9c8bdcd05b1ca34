// The room of tests/fixtures/walking, loaded as content: its floor, its door and its player.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/transform.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_area.h"
#include "support/fixture_scene.h"

namespace orvo::navigation {
namespace {

// The base loads the scene before this body runs, so the objects can be looked up by name here.
// Both pointers refer to components of that scene.
struct Room : test::FixtureScene {
  Room() : FixtureScene("walking", "Assets/Room.scene") {
    floor = scene->Find("Floor")->GetComponent<NavigationArea>();
    player = scene->Find("Player")->GetComponent<NavigationAgent>();
  }
  engine::Vector2 At() const { return player->position().xy(); }
  void WalkUntilStill() {
    // At most 1200 frames, 20 seconds, so a walk that never ends cannot hang the test.
    for (int i = 0; i < 1200 && player->isMoving(); ++i) engine.Tick(1.0f / 60);
  }

  NavigationArea* floor = nullptr;
  NavigationAgent* player = nullptr;
};

TEST(NavigationScene, ThePlayerWalksAroundThePillarOfTheFloorItNames) {
  Room r;
  ASSERT_EQ(r.player->area(), r.floor);
  EXPECT_EQ(r.player->speed, 4);
  ASSERT_TRUE(r.player->SetDestination({1, 0}));  // beyond the pillar, in the floor's own place
  bool wentRound = false;
  // The pillar reaches from y = -1 to y = 1, so a way round must touch one of those heights; 0.999
  // leaves room for rounding. Once true, the flag stays true.
  r.player->onMoved.Add([&](engine::Vector3 p) { wentRound = wentRound || std::fabs(p.y) >= 0.999f; });
  r.WalkUntilStill();
  EXPECT_LT((r.At() - engine::Vector2{1, 0}).Magnitude(), 1e-3);
  EXPECT_TRUE(wentRound) << "the pillar stands between [-3, -1] and [-1, 1]";
}

TEST(NavigationScene, TheSideRoomOpensWithItsDoor) {
  Room r;
  EXPECT_EQ(r.floor->IsPolygonEnabled("door"), false);
  EXPECT_FALSE(r.player->SetDestination({5, 0}));
  // Only the door changes between the two requests, so it alone decides whether the same point is
  // refused or accepted.
  r.floor->SetPolygonEnabled("door", true);
  ASSERT_TRUE(r.player->SetDestination({5, 0}));
  r.WalkUntilStill();
  EXPECT_LT((r.At() - engine::Vector2{5, 0}).Magnitude(), 1e-3);
}

}  // namespace
}  // namespace orvo::navigation
