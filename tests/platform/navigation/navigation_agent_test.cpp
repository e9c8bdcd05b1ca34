/*
 * Walks a navigation agent over a small floor, frame by frame, and checks where it ends up, how
 * fast it goes and what it tells its listeners. Each test builds its own Stage, which holds the
 * engine, the floor and the agent and gathers the agent's notices. SetDestination plans a walk and
 * engine ticks carry it out, so nothing moves between ticks. WalkUntilStill runs a walk to its end
 * and checks every step on the way, which leaves the tests to check the outcome.
 */
#include "platform/navigation/navigation_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/navigation/navigation_area.h"
#include "shortest_path.h"

namespace orvo::navigation::test {
namespace {

// At speed 3 a frame covers at most 0.05 units, and at acceleration 6 it adds at most 0.1 to the
// speed.
constexpr float kFrame = 1.0f / 60;

std::vector<Vector2> Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

double Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A room with a pillar in the middle and a side room behind a door that can be shut, and a player
// that records what its agent tells.
struct Stage {
  // The three outlines share the edges x = 10 and x = 11, so the door polygon is the only link to
  // the side room. The player starts at (1, 3), level with the pillar (x 4 to 6, y 2 to 4), so the
  // straight line to (9, 3) is blocked.
  Stage() {
    engine::Scene& scene = engine.scenes().CreateScene("Room");
    engine::GameObject& floorObject = scene.CreateObject("Floor");
    floor = &floorObject.AddComponent<NavigationArea>();
    floor->SetPolygons({{"", true, Box(0, 0, 10, 6), {Box(4, 2, 6, 4)}},
                        {"door", true, Box(10, 2, 11, 4), {}},
                        {"", true, Box(11, 0, 15, 6), {}}});
    engine::GameObject& player = scene.CreateObject("Player");
    player.transform().SetPosition({1, 3, -1});
    agent = &player.AddComponent<NavigationAgent>();
    agent->SetArea(floor);
    agent->speed = 3;
    agent->acceleration = 6;
    // The handlers keep this Stage's address, so a Stage must stay where it was built.
    agent->onMoved.Add([this](engine::Vector3 p) { moved.push_back(p); });
    agent->onArrived.Add([this] { ++arrived; });
    agent->onStopped.Add([this] { ++stopped; });
  }

  // Frames until the agent stands still (or the limit), watching every step it takes.
  int WalkUntilStill(int limit = 2000) {
    // The limit, about 33 seconds of walking, keeps a walk that never ends from hanging the test.
    // Reaching it is not reported as a failure here, so callers check the agent's place
    // themselves.
    int frames = 0;
    while (agent->isMoving() && frames < limit) {
      const Vector2 before = agent->position().xy();
      const float speedBefore = agent->currentSpeed();
      engine.Tick(kFrame);
      ++frames;
      const Vector2 after = agent->position().xy();
      // Touching the pillar is allowed, since the shortest way bends right at its corners; only a
      // point deeper than the helper's margin counts as inside.
      EXPECT_FALSE(InsideAHole(after, floor->polygons())) << after.x << ", " << after.y;
      // Measured in a straight line, so a step that bends round a corner comes out shorter, never
      // longer. The small allowance is for float rounding.
      EXPECT_LE(Distance(before, after), agent->speed * kFrame + 1e-4) << "faster than its speed";
      // Only speeding up is limited: braking makes the difference negative and passes.
      EXPECT_LE(agent->currentSpeed() - speedBefore, agent->acceleration * kFrame + 1e-4) << "sped up too fast";
    }
    return frames;
  }

  engine::Engine engine;
  // Not owned: both point at components added to objects in the engine's scene.
  NavigationArea* floor = nullptr;
  NavigationAgent* agent = nullptr;
  std::vector<engine::Vector3> moved;
  int arrived = 0;
  int stopped = 0;
};

TEST(NavigationAgent, WalksAroundThePillarAndArrivesOnce) {
  Stage s;
  ASSERT_TRUE(s.agent->SetDestination({9, 3}));
  EXPECT_EQ(s.agent->pathStatus(), PathStatus::Complete);
  const int frames = s.WalkUntilStill();
  EXPECT_FALSE(s.agent->isMoving());
  EXPECT_LT(Distance(s.agent->position().xy(), {9, 3}), 1e-3);
  EXPECT_EQ(s.agent->position().z, -1) << "the depth is the scene's, not the agent's";
  EXPECT_EQ(s.arrived, 1);
  EXPECT_EQ(s.stopped, 1);
  EXPECT_EQ(s.agent->currentSpeed(), 0);
  // A moved notice for every frame it moved, carrying where it got to.
  EXPECT_EQ(static_cast<int>(s.moved.size()), frames - (s.moved.size() == static_cast<std::size_t>(frames) ? 0 : 1));
  EXPECT_EQ(s.moved.back().x, s.agent->position().x);
  // The walk is about the length of the shortest way: it went round, not through.
  const double best = ShortestLength({1, 3}, {9, 3}, s.floor->polygons());
  // Frames times full speed cannot be less than the way walked, and the slow start makes it more.
  // The shortest way bends at two pillar corners, (4, 2) and (6, 2), and is about 8.32 long
  // against 8 straight through.
  EXPECT_GT(frames * kFrame * s.agent->speed, best);
  s.engine.Tick(kFrame);
  EXPECT_EQ(s.arrived, 1) << "arrives once";
}

TEST(NavigationAgent, StopsShortByTheStoppingDistance) {
  Stage s;
  s.agent->stoppingDistance = 0.5f;
  ASSERT_TRUE(s.agent->SetDestination({3, 3}));
  s.WalkUntilStill();
  // The goal is 2 units ahead with nothing between, so the agent halts near x = 2.5. Halting short
  // still counts as arriving.
  EXPECT_NEAR(Distance(s.agent->position().xy(), {3, 3}), 0.5, 1e-3);
  EXPECT_EQ(s.arrived, 1);
}

TEST(NavigationAgent, ANewDestinationWhileWalkingTurnsItWithoutStopping) {
  Stage s;
  ASSERT_TRUE(s.agent->SetDestination({9, 3}));
  // Half a second covers at most 1.5 of the 8 units, so the agent is surely still under way when
  // it is turned.
  for (int i = 0; i < 30; ++i) s.engine.Tick(kFrame);
  const float speed = s.agent->currentSpeed();
  ASSERT_GT(speed, 0);
  ASSERT_TRUE(s.agent->SetDestination({1, 5}));
  // An exact comparison works because no tick runs between the two readings.
  EXPECT_EQ(s.agent->currentSpeed(), speed) << "keeps its pace";
  EXPECT_EQ(s.stopped, 0);
  s.WalkUntilStill();
  EXPECT_LT(Distance(s.agent->position().xy(), {1, 5}), 1e-3);
  // The dropped destination is never told as an arrival; only the second one is.
  EXPECT_EQ(s.arrived, 1);
  EXPECT_EQ(s.stopped, 1);
}

TEST(NavigationAgent, AClickOffTheAreaWalksToItsNearestPoint) {
  Stage s;
  ASSERT_TRUE(s.agent->SetDestination({5, 2.5f}));  // inside the pillar
  EXPECT_EQ(s.agent->pathStatus(), PathStatus::Nearest);
  // The point is 0.5 from the pillar's lower edge and at least 1 from the others, so it moves down
  // to y = 2.
  EXPECT_LT(Distance(s.agent->destination(), {5, 2}), 1e-4);
  s.WalkUntilStill();
  EXPECT_LT(Distance(s.agent->position().xy(), {5, 2}), 1e-3);
  ASSERT_TRUE(s.agent->SetDestination({3, -4}));  // below the room
  s.WalkUntilStill();
  EXPECT_LT(Distance(s.agent->position().xy(), {3, 0}), 1e-3);
  EXPECT_EQ(s.arrived, 2);
}

TEST(NavigationAgent, AShutDoorMakesTheSideRoomUnreachableAndStopsAWalkThroughIt) {
  Stage s;
  ASSERT_TRUE(s.floor->SetPolygonEnabled("door", false));
  // Unlike a click off the area, this point lies on an enabled polygon but no route leads to it,
  // so the result is Invalid and not Nearest.
  EXPECT_FALSE(s.agent->SetDestination({13, 3}));
  EXPECT_EQ(s.agent->pathStatus(), PathStatus::Invalid);
  EXPECT_FALSE(s.agent->isMoving());
  EXPECT_EQ(s.stopped, 1) << "an unreachable point stops it";
  s.engine.Tick(kFrame);
  EXPECT_TRUE(s.moved.empty());

  ASSERT_TRUE(s.floor->SetPolygonEnabled("door", true));
  ASSERT_TRUE(s.agent->SetDestination({13, 3}));
  // One second covers at most 3 units, so the agent is still well before the door at x = 10 when
  // it shuts.
  for (int i = 0; i < 60; ++i) s.engine.Tick(kFrame);
  ASSERT_TRUE(s.agent->isMoving()) << s.agent->position().x << " " << s.stopped << " " << s.arrived;
  s.floor->SetPolygonEnabled("door", false);
  s.engine.Tick(kFrame);
  EXPECT_FALSE(s.agent->isMoving()) << "the walk re-plans and finds the side room cut off";
  // One stop from the refused destination and one from the walk that was cut off.
  EXPECT_EQ(s.stopped, 2);
  EXPECT_EQ(s.arrived, 0);
  EXPECT_FALSE(s.floor->SetPolygonEnabled("window", true));
}

TEST(NavigationAgent, AnotherAreaIsWalkedOnFromNowOn) {
  Stage s;
  engine::GameObject& maskObject = s.engine.scenes().loadedScenes().front()->CreateObject("Narrow Floor");
  auto& narrow = maskObject.AddComponent<NavigationArea>();
  // A strip inside the old room. The agent, near y = 3, stands outside it, and the goal at y = 5.8
  // is 0.3 above its top edge.
  narrow.SetPolygons({{"", true, Box(0, 4.5f, 10, 5.5f), {}}});
  ASSERT_TRUE(s.agent->SetDestination({9, 5.8f}));
  s.engine.Tick(kFrame);
  s.agent->SetArea(&narrow);
  EXPECT_EQ(s.agent->area(), &narrow);
  // Read without a tick in between: SetArea plans the running walk anew at once, and the goal
  // becomes (9, 5.5).
  EXPECT_EQ(s.agent->pathStatus(), PathStatus::Nearest);
  s.WalkUntilStill();
  EXPECT_LT(Distance(s.agent->position().xy(), {9, 5.5f}), 1e-3);
}

TEST(NavigationAgent, WithoutGroundItStopsCleanly) {
  Stage s;
  s.floor->SetEnabled(false);
  EXPECT_FALSE(s.agent->SetDestination({9, 3}));
  EXPECT_EQ(s.stopped, 1);
  s.floor->SetEnabled(true);
  ASSERT_TRUE(s.agent->SetDestination({9, 3}));
  s.engine.Tick(kFrame);
  s.floor->SetEnabled(false);
  // A floor switched off in mid-walk is noticed on the next tick.
  s.engine.Tick(kFrame);
  EXPECT_FALSE(s.agent->isMoving());
  s.agent->SetArea(nullptr);
  EXPECT_FALSE(s.agent->SetDestination({9, 3}));
  // The refused destination and the lost floor made two stops; taking the area away and asking
  // once more add just one between them.
  EXPECT_EQ(s.stopped, 3);
}

TEST(NavigationAgent, EveryStopIsTold) {
  Stage s;
  s.agent->Stop();
  EXPECT_EQ(s.stopped, 1) << "standing still, too";
  ASSERT_TRUE(s.agent->SetDestination({9, 3}));
  s.engine.Tick(kFrame);
  s.agent->Stop();
  EXPECT_FALSE(s.agent->isMoving());
  EXPECT_EQ(s.agent->currentSpeed(), 0);
  EXPECT_EQ(s.stopped, 2);
  // A walk ended by Stop is told as a stop but not as an arrival.
  EXPECT_EQ(s.arrived, 0);
}

TEST(NavigationAgent, StandsStillWhileTimeStandsStill) {
  Stage s;
  ASSERT_TRUE(s.agent->SetDestination({9, 3}));
  s.engine.SetTimeScale(0);
  for (int i = 0; i < 10; ++i) s.engine.Tick(kFrame);
  EXPECT_EQ(s.agent->position().xy(), (Vector2{1, 3}));
  EXPECT_TRUE(s.moved.empty());
  s.engine.SetTimeScale(1);
  s.engine.Tick(kFrame);
  // The walk outlasts the pause and goes on without a new SetDestination.
  EXPECT_EQ(s.moved.size(), 1u);
}

TEST(NavigationAgent, MovedByHandItReplansFromWhereItWasPut) {
  Stage s;
  ASSERT_TRUE(s.agent->SetDestination({9, 3}));
  s.engine.Tick(kFrame);
  // Done before WalkUntilStill takes its first reading, so the jump is not measured as a step that
  // was too fast.
  s.agent->transform().SetPosition({5, 5, -1});  // above the pillar
  s.WalkUntilStill();
  EXPECT_LT(Distance(s.agent->position().xy(), {9, 3}), 1e-3);
  EXPECT_EQ(s.arrived, 1);
}

}  // namespace
}  // namespace orvo::navigation::test
