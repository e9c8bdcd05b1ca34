// The player in a whole game: it walks to clicked points of a regular scene along shortest paths
// round the hole of the room's floor, re-targets, arrives and stops, turns to what it walks to or
// what was clicked, stays put for clicks in close-ups, and does not turn while one is open.
#include "player/player_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "inventory/inventory_slot_view.h"
#include "platform/engine/animator.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_area.h"
#include "platform/navigation/shortest_path.h"
#include "support/player_game.h"

namespace orvo {
namespace {

using engine::Vector2;
using engine::Vector3;

// Drives the player of the Room scene as a game would, by clicks, raised events and DoAction
// orders, and watches what comes of it. The game object records moves, stops and background
// clicks, and the tests count these as well as reading the player's place and turn. PlaceAt opens
// most tests: it sets the start and empties the records of moves and stops, so that counts begin
// at zero. Orders and events act at once, while walking and animation need ticks. Planned paths
// are measured against separately computed shortest ones over the same floor polygons.
class PlayerViewTest : public ::testing::Test {
 protected:
  void SetUp() override { game.Open("Room", SceneType::Regular); }

  PlayerView& player() { return game.Get<PlayerView>("Room", "Player"); }
  // Follows the pointer unchecked, so it suits only a player with an agent, as the Room's has.
  navigation::NavigationAgent& agent() { return *player().agent(); }
  const std::vector<navigation::AreaPolygon>& floor() {
    return game.Get<navigation::NavigationArea>("Room", "Floor").polygons();
  }
  // Puts the player back at a place, standing, with nothing seen yet.
  void PlaceAt(Vector3 place) {
    // Stopped first, so that no old walk carries the player away from the place it is put at.
    player().Stop();
    player().DoAction(PlayerAction::MoveInstantly, place);
    player().LookAtDirection(0);
    game.Tick();
    // Emptied last, because the stop and the placing above are announced and recorded like others.
    game.moves.clear();
    game.stops = 0;
  }
  void WalkUntilStopped() {
    // Returns on the first stop since the counter was reset; with a stop already counted it would
    // not wait for the walk at all.
    game.RunUntil([this] { return game.stops > 0; });
  }

  test::PlayerGame game;
};

// Turned by that many degrees about the up axis.
bool Turned(const PlayerView& view, float degrees) {
  // 0 is the player facing left; 180, either way round, is facing right.
  return engine::Quaternion::Approximately(view.transform().rotation(), engine::Quaternion::Euler({0, degrees, 0}));
}

// Adds up the distances from one recorded place to the next, beginning at `from`, which the moves
// do not contain. From (0, 0) over (3, 0) to (3, 4) that is 3 + 4 = 7; without moves it is 0.
double Walked(Vector3 from, const std::vector<Vector3>& moves) {
  double length = 0;
  Vector2 at = from.xy();
  for (const Vector3& m : moves) {
    length += (m.xy() - at).Magnitude();
    at = m.xy();
  }
  return length;
}

TEST_F(PlayerViewTest, WalksToAClickedPointAlongAShortestPathRoundTheHole) {
  struct Case {
    const char* name;
    Vector3 from;
    Vector2 to;
  };
  const Case cases[] = {
      {"straight across, behind the hole", {-6, 0, 0}, {6, 0.5f}},
      {"across, below its middle", {-6, 0.5f, 0}, {6, -1.5f}},
      {"round a corner", {-6, 3, 0}, {0, -3}},
      {"nothing in the way", {-6, 3, 0}, {6, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceAt(c.from);
    game.ClickRoom(c.to);
    // The way it is to walk: straight lines between the corners where it turns.
    std::vector<Vector2> corners{c.from.xy()};
    // Copied before the walk runs, so that it is the plan made at the click. The path holds only
    // the points ahead, hence the start put in front of it.
    corners.insert(corners.end(), agent().path().begin(), agent().path().end());
    WalkUntilStopped();

    double planned = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
      // Each leg is tested as a whole, since both its ends can lie on the floor while the line
      // between them crosses the hole.
      EXPECT_TRUE(navigation::test::SegmentWalkable(corners[i - 1], corners[i], floor()))
          << "the leg to corner " << i << " crosses the hole";
      planned += (corners[i] - corners[i - 1]).Magnitude();
    }
    // In the first case the way goes by (-2, 2) and (2, 2): about 4.47 + 4 + 4.27 = 12.74, against
    // 12.01 straight through the hole. The plan may be up to 5 percent longer.
    const double shortest = navigation::test::ShortestLength(c.from.xy(), c.to, floor());
    EXPECT_LE(planned, shortest * 1.05);
    // A plan shorter than the shortest way would have to leave the floor; the small margin is for
    // rounding.
    EXPECT_GE(planned, shortest - 1e-3);
    // Where it stood frame by frame: on the floor, never in the hole, and as far as the plan said.
    ASSERT_FALSE(game.moves.empty());
    for (const Vector3& m : game.moves)
      EXPECT_TRUE(navigation::test::Walkable(m.xy(), floor(), 1e-3)) << "(" << m.x << ", " << m.y << ") is in the hole";
    // A player that cut a corner would have walked less than planned, even if each frame's place
    // was still on the floor.
    EXPECT_NEAR(Walked(c.from, game.moves), planned, 0.05) << "the corners were walked, not cut";
    EXPECT_NEAR(game.moves.back().x, c.to.x, 1e-3);
    EXPECT_NEAR(game.moves.back().y, c.to.y, 1e-3);
    EXPECT_EQ(game.stops, 1) << "one stop, on arrival";
    EXPECT_TRUE(Turned(player(), -180)) << "it turned to the point, on its right";
  }
}

TEST_F(PlayerViewTest, AClickOffTheFloorWalksToTheNearestPointOfIt) {
  PlaceAt({-6, 0, 0});
  // The floor ends at y 4, so from 4.8 the nearest point is straight below, at (-3, 4).
  game.ClickRoom({-3, 4.8f});
  WalkUntilStopped();
  EXPECT_NEAR(player().PlayerPosition().x, -3, 1e-3);
  EXPECT_NEAR(player().PlayerPosition().y, 4, 1e-3);
}

TEST_F(PlayerViewTest, AClickWhileWalkingTakesTheNewPointInstead) {
  PlaceAt({-6, 0, 0});
  game.ClickRoom({-3, 3});
  // At 4 units a second this covers about 1.2 of the 4.24 units to (-3, 3), so the second click
  // falls in the middle of the walk.
  game.Wait(0.3f);
  const Vector3 between = player().PlayerPosition();
  EXPECT_GT(between.x, -6);
  game.ClickRoom({-8, -3});
  WalkUntilStopped();
  EXPECT_NEAR(player().PlayerPosition().x, -8, 1e-3);
  EXPECT_NEAR(player().PlayerPosition().y, -3, 1e-3);
  EXPECT_EQ(game.stops, 1) << "a new point is no stop";
  EXPECT_TRUE(Turned(player(), 0)) << "it turned left to the new point";
}

TEST_F(PlayerViewTest, EveryStopIsAnnouncedWalkingOrNot) {
  PlaceAt({-6, 0, 0});
  player().DoAction(PlayerAction::Stop);
  EXPECT_EQ(game.stops, 1) << "a standing player announces its stop too";

  // Made only to have a slot to pass with the event; where it hangs does not matter to the stop.
  InventorySlotView& slot = game.Object("Room", "Player").CreateChild("Slot").AddComponent<InventorySlotView>();
  game.ClickRoom({6, 3});
  game.Tick(3);
  // Without a walk under way, the check after the click would pass for nothing.
  ASSERT_TRUE(agent().isMoving());
  GameEvents::current().InventorySlotClickedEvent(slot);
  EXPECT_FALSE(agent().isMoving()) << "an inventory item click stops the player";
  EXPECT_EQ(game.stops, 2);
}

TEST_F(PlayerViewTest, OpeningAnySceneButThePauseScreenStopsAWalkingPlayer) {
  PlaceAt({-6, 0, 0});
  // More than 12 units away, over three seconds of walking, so the one stop counted at the end
  // comes from the close-up opening and not from an arrival.
  game.ClickRoom({6, 3});
  game.Tick(2);
  game.Open("Pause", SceneType::PauseScreen);
  EXPECT_TRUE(agent().isMoving()) << "the pause screen leaves the walk alone";
  EXPECT_EQ(game.stops, 0);
  game.Close(SceneType::PauseScreen);
  ASSERT_TRUE(agent().isMoving());
  game.Open("Zoom", SceneType::Zoom);
  EXPECT_FALSE(agent().isMoving());
  EXPECT_EQ(game.stops, 1);
}

TEST_F(PlayerViewTest, FacesTheSideOfWhatItLooksAt) {
  struct Case {
    const char* name;
    // With a value the overload taking a point is called, without one the plain overload.
    std::optional<float> lookAtX;  // else the action
    PlayerAction action;
    float yaw;
    bool left;
  };
  // The side comes from x alone, against the player's own x of 0: -1 is left, 1 is right, and an
  // equal x counts as right. The height of the point, 3.5, plays no part.
  const Case cases[] = {
      {"a point to the left", -1.0f, PlayerAction::LookAt, 0, true},
      {"a point to the right", 1.0f, PlayerAction::LookAt, -180, false},
      {"a point straight above", 0.0f, PlayerAction::LookAt, -180, false},
      {"turned to the left", std::nullopt, PlayerAction::TurnToLeftSide, 0, true},
      {"turned to the right", std::nullopt, PlayerAction::TurnToRightSide, 180, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceAt({0, 3, 0});
    // A quarter turn is neither side, so an action that did nothing would fail both expectations.
    player().LookAtDirection(90);
    if (c.lookAtX)
      player().DoAction(c.action, Vector3{*c.lookAtX, 3.5f, 0});
    else
      player().DoAction(c.action);
    EXPECT_TRUE(Turned(player(), c.yaw));
    EXPECT_EQ(player().FacesLeft(), c.left);
  }
}

TEST_F(PlayerViewTest, BackgroundClicksOfOtherKindsOfSceneDoNotMoveIt) {
  PlaceAt({-6, 0, 0});
  // Kinds the scene controller leaves alone too.
  for (const SceneType type : {SceneType::Cutscene, SceneType::MainMenu, SceneType::Unknown}) {
    SCOPED_TRACE(SceneTypeName(type));
    GameEvents::current().OnBackgroundClickedEvent(type, {6, 3, 0});
    // Several frames, so that a walk begun by mistake would show in the place as well as in
    // isMoving.
    game.Tick(5);
    EXPECT_FALSE(agent().isMoving());
    EXPECT_NEAR(player().PlayerPosition().x, -6, 1e-4);
  }
  // A click on a close-up's background closes it and leaves the player where it is.
  for (const auto& [scene, kind, camera] : {std::tuple{"Zoom", SceneType::Zoom, Vector2{95, 2}},
                                            std::tuple{"Inner", SceneType::InnerZoom, Vector2{195, 2}}}) {
    SCOPED_TRACE(scene);
    game.Open(scene, kind);
    // Goes through the input like a real click, with the point turned into a screen position by
    // the close-up's own camera, since the close-ups lie far from the room, around x 95 and 195.
    game.engine().input().Click(game.ScreenOf(scene, "Camera", camera));
    // The kind is captured by a copy of its own, because before C++20 a lambda cannot capture a
    // structured binding by name.
    game.RunUntil([this, kind = kind] { return !game.controller().IsOpened(kind); });
    game.Tick(5);
    EXPECT_NEAR(player().PlayerPosition().x, -6, 1e-4);
    EXPECT_FALSE(agent().isMoving());
  }
  EXPECT_EQ(game.backgroundClicks.size(), 7u) << "three raised here, a press and a click in each close-up";
}

TEST_F(PlayerViewTest, ACloseUpStopsTheTurningButNotTheWalking) {
  PlaceAt({0, 3, 0});
  engine::GameObject& lever = game.Object("Room", "Things/Lever");
  game.Open("Zoom", SceneType::Zoom);
  EXPECT_FALSE(player().pause.IsUnblocked());

  // The lever lies to the left and below: clicking it stops the player without turning it.
  player().LookAtDirection(-180);
  // Sets the player walking, so that the click on the lever has something to stop. The point lies
  // to the right, so this order gives no reason to face left either.
  player().DoAction(PlayerAction::Move, Vector3{6, 3, 0});
  GameEvents::current().InteractableObjectClickInitiatedEvent(lever);
  EXPECT_TRUE(Turned(player(), -180));
  EXPECT_FALSE(agent().isMoving());
  player().DoAction(PlayerAction::Move, Vector3{6, 3, 0});
  EXPECT_TRUE(agent().isMoving()) << "walking orders still go through";
  player().Stop();

  // Two close-ups on top of each other need two closes.
  game.Open("Inner", SceneType::InnerZoom);
  // Close-ups are counted rather than flagged: two opened and one closed leaves one, and turning
  // stays blocked.
  game.Close(SceneType::InnerZoom);
  GameEvents::current().InteractableObjectClickInitiatedEvent(lever);
  EXPECT_TRUE(Turned(player(), -180)) << "one close-up is still open";
  game.Close(SceneType::Zoom);
  EXPECT_TRUE(player().pause.IsUnblocked());
  GameEvents::current().InteractableObjectClickInitiatedEvent(lever);
  EXPECT_TRUE(Turned(player(), 0)) << "with every close-up closed it turns to the lever";
}

TEST_F(PlayerViewTest, PlacingThePlayerInstantly) {
  PlaceAt({-6, 0, 0});
  std::vector<Vector3> whereItStoodWhenTold;
  // The recorded moves hold the place that was told; this handler adds where the player really
  // stood at that moment, which shows whether telling or moving came first.
  const HandlerId id = GameEvents::current().PlayerMoved.Add(
      [this, &whereItStoodWhenTold](Vector3) { whereItStoodWhenTold.push_back(player().PlayerPosition()); });

  // MoveInstantly tells the place first, then moves, and does not turn.
  player().DoAction(PlayerAction::MoveInstantly, Vector3{6, 3, 0});
  ASSERT_EQ(game.moves.size(), 1u);
  EXPECT_EQ(game.moves[0], (Vector3{6, 3, 0}));
  // Still the old place, so the event went out before the move.
  EXPECT_EQ(whereItStoodWhenTold[0], (Vector3{-6, 0, 0}));
  EXPECT_EQ(player().PlayerPosition(), (Vector3{6, 3, 0}));
  // The point lay to the right and the player still faces left.
  EXPECT_TRUE(Turned(player(), 0));

  // MoveInstantlyToPosition turns, moves, then tells.
  player().MoveInstantlyToPosition({-8, -3, 0});
  ASSERT_EQ(game.moves.size(), 2u);
  EXPECT_EQ(game.moves[1], (Vector3{-8, -3, 0}));
  EXPECT_EQ(whereItStoodWhenTold[1], (Vector3{-8, -3, 0}));
  EXPECT_TRUE(Turned(player(), 0)) << "the point lay to its left";
  player().MoveInstantlyToPosition({8, -3, 0});
  EXPECT_TRUE(Turned(player(), -180));
  // The handler refers to a local list, while the game outlives the test's body; left in, a later
  // move would write to a list that is gone.
  GameEvents::current().PlayerMoved.Remove(id);
}

TEST_F(PlayerViewTest, EachActionHasItsOverload) {
  navigation::NavigationArea& floor = game.Get<navigation::NavigationArea>("Room", "Floor");
  const Vector3 point{6, 3, 0};
  // Goes through the names, so an action added there is tested too; unless it is listed as plain
  // or mask below, it is expected to take a point.
  for (const auto& named : PlayerActionNames()) {
    const PlayerAction action = named.value;
    SCOPED_TRACE(std::string(named.name));
    // Placed anew for each action, as the one before may have moved or turned the player or set it
    // walking.
    PlaceAt({-6, 0, 0});
    const bool plain = action == PlayerAction::Stop || action == PlayerAction::TurnToLeftSide ||
                       action == PlayerAction::TurnToRightSide;
    const bool mask = action == PlayerAction::ChangeWalkMask;
    const std::string unhandled = "Unhandled case " + std::string(named.name);
    // Expects a GameLogicException with exactly the action's name in its text; another kind of
    // exception is not caught here and fails the test.
    const auto expectRefused = [&](auto&& call) {
      try {
        call();
        ADD_FAILURE() << "not refused";
      } catch (const GameLogicException& e) {
        EXPECT_EQ(std::string(e.what()), unhandled);
      }
    };
    if (plain) {
      EXPECT_NO_THROW(player().DoAction(action));
    } else {
      expectRefused([&] { player().DoAction(action); });
    }
    if (mask) {
      EXPECT_NO_THROW(player().DoAction(action, &floor));
    } else {
      expectRefused([&] { player().DoAction(action, &floor); });
    }
    // Each action belongs to one overload only, so the ones served by the plain or the mask form
    // must refuse a point.
    if (plain || mask) {
      expectRefused([&] { player().DoAction(action, point); });
    } else {
      EXPECT_NO_THROW(player().DoAction(action, point));
    }
  }
  // A value outside the names has to be refused as well; only the kind of exception is checked
  // here.
  EXPECT_THROW(player().DoAction(static_cast<PlayerAction>(12)), GameLogicException);
}

TEST_F(PlayerViewTest, ANewWalkMaskIsWalkedOnFromThenOn) {
  PlaceAt({-6, 0, 0});
  engine::GameObject& strip = game.Scene("Room").CreateObject("Strip");
  auto& narrow = strip.AddComponent<navigation::NavigationArea>();
  narrow.SetPolygons({{"", true, {{-10, -0.5f}, {10, -0.5f}, {10, 0.5f}, {-10, 0.5f}}, {}}});
  player().DoAction(PlayerAction::ChangeWalkMask, &narrow);
  EXPECT_EQ(agent().area(), &narrow);
  // The strip runs through the hole of the room's floor: the mask's own shape counts now.
  game.ClickRoom({6, 3});
  WalkUntilStopped();
  EXPECT_NEAR(player().PlayerPosition().x, 6, 1e-3);
  // The strip covers y -0.5 to 0.5, so the click at (6, 3) is drawn down to (6, 0.5).
  EXPECT_NEAR(player().PlayerPosition().y, 0.5f, 1e-3);
}

TEST_F(PlayerViewTest, TheWalkAnimationFollowsTheSpeed) {
  PlaceAt({-6, 0, 0});
  engine::Animator& animator = *player().animator();
  // Checked first, because the speeds read below mean something only if the controller has that
  // parameter.
  EXPECT_TRUE(player().foundCurrentSpeed);
  game.ClickRoom({6, 3});
  // A few frames, for the agent to reach its speed and the animator to change over to Walk.
  game.Tick(3);
  EXPECT_FLOAT_EQ(animator.GetFloat("currentSpeed"), agent().currentSpeed());
  EXPECT_FLOAT_EQ(animator.GetFloat("currentSpeed"), 4);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  WalkUntilStopped();
  // The wait ends as soon as the stop is announced; the animator gets two more frames to follow it
  // back to Idle.
  game.Tick(2);
  EXPECT_FLOAT_EQ(animator.GetFloat("currentSpeed"), 0);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(PlayerViewTest, TheConsoleTellsWhereThePlayerIsAndWhereItGoes) {
  PlaceAt({-6, 0, 0});
  // Listens only from here on, so messages from opening the room and placing the player are left
  // out.
  log::CaptureSink sink;
  game.engine().console().Run("PlayerPosition");
  EXPECT_TRUE(sink.Contains("Player position: (-6.00, 0.00) in Assets/Game/Scenes/Room.scene, facing left, animation Base.Idle."));
  game.ClickRoom({6, 0.5f});
  game.engine().console().Run("PlayerPath");
  // The way is known right after the click, but no frame has passed, hence the speed of 0.00. The
  // corners still ahead are listed in order, ending with the target itself.
  EXPECT_TRUE(sink.Contains("Player path: walking at 0.00 to (6.00, 0.50) by (-2.00, 2.00), (2.00, 2.00), (6.00, 0.50)."))
      << sink.Texts().back();
}

}  // namespace
}  // namespace orvo
