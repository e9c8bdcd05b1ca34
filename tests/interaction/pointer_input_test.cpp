// The pieces around the interactables that shape pointer input, in a whole game: a scene's camera
// stops taking presses under a close-up, the background of a regular scene turns clicks into
// background clicks unless something blocks it, its marker shows where, the background
// interactables open at start.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "framework/game_events.h"
#include "interaction/background_click_handler.h"
#include "interaction/camera_raycast_controller.h"
#include "interaction/screen_click_controller.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "support/player_game.h"

namespace orvo {
namespace {

using engine::Vector2;
using engine::Vector3;

// Each test gets its own game with the room already open, so counters such as stops and
// backgroundClicks do not carry over from one test to the next. The accessors look their component
// up by scene and object name at each call.
class PointerInput : public ::testing::Test {
 protected:
  void SetUp() override { game.Open("Room", SceneType::Regular); }

  engine::Physics2DRaycaster& RaycasterOf(const std::string& scene, const std::string& camera) {
    return game.Get<engine::Physics2DRaycaster>(scene, camera);
  }
  BackgroundClickHandler& background() { return game.Get<BackgroundClickHandler>("Room", "Background Click"); }
  ScreenClickController& marker() { return game.Get<ScreenClickController>("Room", "Click Marker"); }
  // Clicks the room's background and says whether it became a background click.
  bool ClickGoesThrough(Vector2 world = {-8, -3}) {
    // Compares the count before and after, so clicks made earlier in a test do not matter. The
    // click has to be handled within ClickRoom, as no frame is run here.
    const std::size_t before = game.backgroundClicks.size();
    game.ClickRoom(world);
    return game.backgroundClicks.size() > before;
  }

  test::PlayerGame game;
};

// Each scene opened over a camera's own adds one to its count and each one closed takes one away;
// the raycaster is on only at zero. For the room: 0, then 1 with the close-up, 2 with the inner
// one, and back through 1 to 0.
TEST_F(PointerInput, ACameraTakesNoPressesWhileAScenesOpenOverIt) {
  engine::Physics2DRaycaster& room = RaycasterOf("Room", "Main Camera");
  EXPECT_EQ(game.Get<CameraRaycastController>("Room", "Main Camera").blocked(), 0)
      << "only openings after the room's own count";
  EXPECT_TRUE(room.enabled());

  game.Open("Zoom", SceneType::Zoom);
  EXPECT_FALSE(room.enabled());
  // Belongs to the close-up's scene, so it is last used before that scene closes.
  engine::Physics2DRaycaster& zoom = RaycasterOf("Zoom", "Camera");
  EXPECT_TRUE(zoom.enabled());
  game.Open("Inner", SceneType::InnerZoom);
  EXPECT_FALSE(zoom.enabled()) << "the close-up under an inner close-up";
  EXPECT_EQ(game.Get<CameraRaycastController>("Room", "Main Camera").blocked(), 2);
  game.Close(SceneType::InnerZoom);
  EXPECT_TRUE(zoom.enabled());
  EXPECT_FALSE(room.enabled());
  game.Close(SceneType::Zoom);
  EXPECT_TRUE(room.enabled());

  game.Open("Pause", SceneType::PauseScreen);
  EXPECT_FALSE(room.enabled());
  const auto hit = game.engine().input().Raycast(game.ScreenOf("Room", "Main Camera", {-3, -4.5f}));
  // A hit on something else is fine, since the pause screen may have objects of its own at that
  // point. The same raycast after closing must find the lever, which shows that the point was well
  // chosen.
  EXPECT_TRUE(!hit || hit->collider->gameObject().name() != "Lever") << "the lever cannot be pressed under the pause";
  game.Close(SceneType::PauseScreen);
  EXPECT_TRUE(room.enabled());
  const auto again = game.engine().input().Raycast(game.ScreenOf("Room", "Main Camera", {-3, -4.5f}));
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->collider->gameObject().name(), "Lever");
}

TEST_F(PointerInput, ABackgroundClickGivesTheWorldPointClicked) {
  ASSERT_TRUE(ClickGoesThrough({-8, -3}));
  const auto& click = game.backgroundClicks.back();
  EXPECT_EQ(click.type, SceneType::Regular);
  EXPECT_NEAR(click.position.x, -8, 1e-3);
  EXPECT_NEAR(click.position.y, -3, 1e-3);
  // The click supplies only x and y.
  EXPECT_FLOAT_EQ(click.position.z, 5) << "the background's own depth";
  EXPECT_EQ(background().positionVector(), click.position);
  // A click on an object is no background click.
  const std::size_t before = game.backgroundClicks.size();
  game.engine().input().ClickObject(game.Object("Room", "Things/Lever"));
  EXPECT_EQ(game.backgroundClicks.size(), before);
}

// The background moves to where the player is in x and y: (-6, 0) at the start and (-8, 3) after
// the walk, with z staying at 5.
TEST_F(PointerInput, TheBackgroundFollowsThePlayerAndKeepsItsDepth) {
  game.Tick();
  EXPECT_EQ(background().transform().position(), (Vector3{-6, 0, 5})) << "the player's place when it started";
  game.ClickRoom({-8, 3});
  // The position is compared only once the player has arrived; during the walk it would be
  // somewhere in between.
  game.RunUntil([this] { return game.stops > 0; });
  EXPECT_NEAR(background().transform().position().x, -8, 1e-4);
  EXPECT_NEAR(background().transform().position().y, 3, 1e-4);
  EXPECT_FLOAT_EQ(background().transform().position().z, 5);
}

// Takes each kind of block through blocking and release. For the counted kinds, two blocks give 2,
// the first release leaves 1 and clicks are still refused, and the second brings 0 and lets them
// through.
TEST_F(PointerInput, BackgroundClicksWaitForWhatBlocksThem) {
  GameEvents& events = GameEvents::current();
  const std::optional<std::string> id = "test";
  struct Case {
    const char* name;
    std::function<void()> block;
    std::function<void()> unblock;
    // False for the close-up, which is opened and closed once and skips the click checks made
    // while blocked.
    bool countsTwice;  // a second block needs a second unblock
  };
  const Case cases[] = {
      {"a conversation", [&] { events.ConversationStartedEvent("Talk"); }, [&] { events.ConversationFinishedEvent("Talk"); },
       true},
      {"movement control", [&] { events.DisableUserMovementControlEvent(id); },
       [&] { events.EnableUserMovementControlEvent(id); }, true},
      {"a close-up", [&] { game.Open("Zoom", SceneType::Zoom); }, [&] { game.Close(SceneType::Zoom); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.block();
    if (c.countsTwice) c.block();
    EXPECT_FALSE(background().blocked().IsUnblocked());
    if (c.countsTwice) {
      // With a close-up open its own background takes the click instead.
      EXPECT_FALSE(ClickGoesThrough());
      EXPECT_FALSE(marker().markerShown()) << "no marker either";
      c.unblock();
      EXPECT_FALSE(ClickGoesThrough()) << "two blocks need two unblocks";
    }
    c.unblock();
    EXPECT_TRUE(background().blocked().IsUnblocked());
    EXPECT_TRUE(ClickGoesThrough());
    // The click that just went through showed the marker. It must be gone before the next row,
    // which expects no marker while blocked.
    game.RunUntil([this] { return !marker().markerShown(); });
  }
}

TEST_F(PointerInput, ARegularSceneLoadingStartsTheBlocksAfresh) {
  GameEvents::current().DisableUserMovementControlEvent(std::nullopt);
  GameEvents::current().DisableUserMovementControlEvent(std::nullopt);
  ASSERT_EQ(background().blocked().blocked(), 2);
  // A regular scene loaded beside the room, behind the scene controller's back (which says so).
  const log::CaptureSink sink;
  // The load is only requested here; the frames after it carry it out. The count then drops from 2
  // to 0 although no enabling event was raised.
  game.engine().scenes().LoadSceneAsync(test::PlayerScene("Cellar"));
  game.Tick(2);
  EXPECT_EQ(background().blocked().blocked(), 0);
  EXPECT_TRUE(ClickGoesThrough());
}

TEST_F(PointerInput, TheMarkerShowsWhereTheBackgroundWasClickedUntilThePlayerStops) {
  EXPECT_FALSE(marker().markerShown()) << "hidden until a click";
  game.ClickRoom({-9, -3});
  EXPECT_TRUE(marker().markerShown());
  const engine::Transform& at = marker().transform();
  EXPECT_NEAR(at.position().x, -9, 1e-3);
  EXPECT_NEAR(at.position().y, -3, 1e-3);
  EXPECT_FLOAT_EQ(at.position().z, 0) << "its own depth";
  // The walk from (-6, 0) to (-9, -3) is about 4.2 units long, too far for half a second.
  game.Wait(0.5f);
  EXPECT_TRUE(marker().markerShown()) << "the player still walks";
  game.RunUntil([this] { return game.stops > 0; });
  // One more frame after the stop, so that the marker has had its turn to hide.
  game.Tick();
  EXPECT_FALSE(marker().markerShown());
}

// A frame here lasts 0.05 s. The player's stop alone does not hide the marker: it is still there
// at 0.05 s and 0.1 s, and gone at 0.15 s, the first frame past the tenth of a second.
TEST_F(PointerInput, TheMarkerStaysATenthOfASecondEvenWhenThePlayerStopsAtOnce) {
  // A click where the player stands: it arrives, and stops, in the next frame.
  game.ClickRoom({-6, 0});
  game.Tick();
  // Makes sure the stop has already happened; otherwise a marker still showing would prove nothing
  // about the minimum time.
  ASSERT_EQ(game.stops, 1);
  EXPECT_TRUE(marker().markerShown()) << "0.05 s after the click";
  game.Tick();
  EXPECT_TRUE(marker().markerShown()) << "0.1 s after the click";
  game.Tick();
  EXPECT_FALSE(marker().markerShown());
}

// The pause screen is opened first, while the marker still shows, because the close-up puts it
// away for good.
TEST_F(PointerInput, OpeningAScenePutsTheMarkerAwayButThePauseScreenDoesNot) {
  game.ClickRoom({-9, -3});
  game.Open("Pause", SceneType::PauseScreen);
  EXPECT_TRUE(marker().markerShown());
  game.Close(SceneType::PauseScreen);
  game.Open("Zoom", SceneType::Zoom);
  EXPECT_FALSE(marker().markerShown());
  // The close-up's background clicks are not the room's: no marker.
  game.engine().input().Click(game.ScreenOf("Zoom", "Camera", {95, 2}));
  EXPECT_FALSE(marker().markerShown());
}

TEST_F(PointerInput, TheBackgroundInteractablesOpenAtStartAndStay) {
  // The fixture opened only the room, so the game itself brought this scene in. at() throws if
  // there is no entry for the type.
  EXPECT_EQ(game.controller().openedScenes.at(SceneType::BackgroundInteractables), test::PlayerScene("Background"));
  game.Open("Hall", SceneType::Regular);
  EXPECT_EQ(game.controller().openedScenes.at(SceneType::BackgroundInteractables), test::PlayerScene("Background"))
      << "a main scene does not close them";
  // Asks the engine as well, since the controller's entry alone would not show that the scene is
  // still loaded.
  EXPECT_NE(game.engine().scenes().GetSceneByPath(test::PlayerScene("Background")), nullptr);
}

}  // namespace
}  // namespace orvo
