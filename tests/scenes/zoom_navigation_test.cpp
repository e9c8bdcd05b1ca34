// The ways out of a close-up in a whole game: its background and its return icon, each turning a
// click into a background click of the close-up's kind, and what blocks each of them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "scenes/return_from_zoom_icon.h"
#include "scenes/scene_kind.h"
#include "scenes/zoom_background_controller.h"
#include "support/player_game.h"

namespace orvo {
namespace {

using engine::Vector2;

// Each test starts with "Room" already open as the regular scene, and opens its close-ups over it.
// The helpers find their objects by scene name and object name, so a helper may be called only
// while the scene it names is open.
class ZoomNavigation : public ::testing::Test {
 protected:
  void SetUp() override { game.Open("Room", SceneType::Regular); }

  // The point is given in the world of the close-up's own camera and turned into a screen point by
  // ScreenOf. "Shut" is clicked at x = 295 and any other name at x = 95, so a close-up that lies
  // elsewhere, such as "Inner" at 195, can't use this helper.
  void ClickBackground(const std::string& zoom) {
    game.engine().input().Click(game.ScreenOf(zoom, "Camera", {zoom == "Shut" ? 295.0f : 95.0f, 2}));
  }
  void ClickIcon(const std::string& zoom) { game.engine().input().ClickObject(game.Object(zoom, "Return Icon")); }
  // Reads the animator's parameter, which tells what the icon was asked to show. It says nothing
  // about whether a click on it works: the two part ways when interactables are switched off.
  bool IconShown(const std::string& zoom) {
    return game.Get<engine::Animator>(zoom, "Return Icon").GetBool("showReturnIcon");
  }
  // A scene that is still opening counts too. Tests call Settle before this, also when they expect
  // the scene to stay, so that a close that has only begun can't be taken for none.
  bool Open(SceneType type) { return game.controller().IsOpenedOrOpening(type); }
  // Lets a close run out.
  void Settle() { game.Tick(3); }

  test::PlayerGame game;
};

// One click of the pointer yields two background clicks, one for the press and one for the click.
// The first starts the close, and the second meets a scene that is closing already, which gives a
// warning and does no more.
TEST_F(ZoomNavigation, ABackgroundPressAndItsClickEachAskToCloseTheCloseUp) {
  game.Open("Zoom", SceneType::Zoom);
  const log::CaptureSink sink;
  // Worked out while the close-up is open, because ScreenOf goes through that scene's camera.
  const Vector2 screen = game.ScreenOf("Zoom", "Camera", {95, 2});
  ClickBackground("Zoom");
  // Asserted before the loop, which would pass without checking anything if the list were empty.
  ASSERT_EQ(game.backgroundClicks.size(), 2u);
  for (const auto& click : game.backgroundClicks) {
    EXPECT_EQ(click.type, SceneType::Zoom);
    // The point as the main camera, the room's, sees it.
    const Vector2 world = engine::ScreenToWorld(game.Get<engine::Camera>("Room", "Main Camera"), screen,
                                                game.engine().application().screen());
    // The point has gone from the close-up's world to the screen and back through the room's
    // camera, so it is compared with a tolerance.
    EXPECT_NEAR(click.position.x, world.x, 1e-4);
    EXPECT_NEAR(click.position.y, world.y, 1e-4);
  }
  EXPECT_TRUE(sink.Contains(log::Level::Information, "Closing scene Zoom, path: Zoom."));
  EXPECT_TRUE(sink.Contains(log::Level::Warning, "Scene is not opened, there is nothing to close `Assets/Game/Scenes/Zoom.scene`."))
      << "the second finds it closing";
  Settle();
  EXPECT_FALSE(Open(SceneType::Zoom));
}

// With two close-ups of different kinds on top of each other, the kind carried by the background
// click decides which one goes: InnerZoom closes and Zoom stays.
TEST_F(ZoomNavigation, AnInnerCloseUpClosesByItsBackgroundAndLeavesTheOneUnder) {
  game.Open("Zoom", SceneType::Zoom);
  game.Open("Inner", SceneType::InnerZoom);
  game.engine().input().Click(game.ScreenOf("Inner", "Camera", {195, 2}));
  Settle();
  EXPECT_FALSE(Open(SceneType::InnerZoom));
  EXPECT_TRUE(Open(SceneType::Zoom));
}

TEST_F(ZoomNavigation, ABackgroundThatDoesNotCloseLeavesOnlyTheIcon) {
  game.Open("Shut", SceneType::Zoom);
  ClickBackground("Shut");
  Settle();
  // An empty list shows that the click ended at the background, and not that an event was raised
  // and then refused.
  EXPECT_TRUE(game.backgroundClicks.empty());
  EXPECT_TRUE(Open(SceneType::Zoom));
  ClickIcon("Shut");
  Settle();
  EXPECT_FALSE(Open(SceneType::Zoom));
}

// Blocks are counted, with or without a name. Two are added and one is lifted, 2 - 1 = 1, so both
// ways stay shut. A plain on/off flag would have been cleared by the first enable.
TEST_F(ZoomNavigation, ZoomExitBlocksCountAndBlockBothWaysOut) {
  game.Open("Zoom", SceneType::Zoom);
  GameEvents& events = GameEvents::current();
  events.DisableZoomExitEvent(std::string("first"));
  events.DisableZoomExitEvent(std::nullopt);
  events.EnableZoomExitEvent(std::string("first"));
  EXPECT_FALSE(IconShown("Zoom")) << "one block is left: the icon is hidden";
  // Both ways out are tried before the wait, so the two checks after it cover the background and
  // the icon together.
  ClickBackground("Zoom");
  ClickIcon("Zoom");
  Settle();
  EXPECT_TRUE(game.backgroundClicks.empty());
  EXPECT_TRUE(Open(SceneType::Zoom));

  // Lifts the unnamed block, the last one, and the icon comes back without a tick.
  events.EnableZoomExitEvent(std::nullopt);
  EXPECT_TRUE(IconShown("Zoom"));
  ClickIcon("Zoom");
  Settle();
  EXPECT_FALSE(Open(SceneType::Zoom));
  // The list was still empty before this click, so the one entry is the icon's. A click on the
  // background would have left two.
  ASSERT_EQ(game.backgroundClicks.size(), 1u) << "the icon raises one background click";
  EXPECT_EQ(game.backgroundClicks[0].type, SceneType::Zoom);
}

TEST_F(ZoomNavigation, KeepingTheIconBlocksOnlyTheBackground) {
  game.Open("Zoom", SceneType::Zoom);
  GameEvents::current().DisableZoomExitButKeepIconEvent();
  // Asks the background itself whether it is blocked, so the close-up staying open below has a
  // known cause.
  EXPECT_FALSE(game.Get<ZoomBackgroundController>("Zoom", "Backdrop").suspendState().IsUnblocked());
  ClickBackground("Zoom");
  Settle();
  EXPECT_TRUE(Open(SceneType::Zoom));
  EXPECT_TRUE(IconShown("Zoom"));
  // The block is still in force here: nothing has lifted it since it was raised, and the icon
  // closes the close-up all the same.
  ClickIcon("Zoom");
  Settle();
  EXPECT_FALSE(Open(SceneType::Zoom));
}

TEST_F(ZoomNavigation, AConversationBlocksTheIconButNotTheBackground) {
  game.Open("Zoom", SceneType::Zoom);
  GameEvents& events = GameEvents::current();
  events.ConversationStartedEvent("Talk to the drawer");
  EXPECT_FALSE(IconShown("Zoom"));
  ClickIcon("Zoom");
  Settle();
  EXPECT_TRUE(Open(SceneType::Zoom));
  EXPECT_TRUE(game.backgroundClicks.empty());
  events.ConversationFinishedEvent("Talk to the drawer");
  EXPECT_TRUE(IconShown("Zoom"));

  // A second conversation is needed because the first has ended, and the background has to be
  // tried while one is running.
  events.ConversationStartedEvent("Talk again");
  ClickBackground("Zoom");
  Settle();
  EXPECT_FALSE(Open(SceneType::Zoom)) << "the background still closes it";
  events.ConversationFinishedEvent("Talk again");
}

TEST_F(ZoomNavigation, SwitchedOffInteractablesOfItsOwnSceneBlockTheIconWithoutHidingIt) {
  game.Open("Zoom", SceneType::Zoom);
  GameEvents& events = GameEvents::current();
  // The event names a scene. Here it is first raised for the room, then for the close-up that
  // holds the icon.
  events.DisableInteractablesEvent(game.Scene("Room"));
  EXPECT_TRUE(IconShown("Zoom"));
  events.EnableInteractablesEvent(game.Scene("Room"));
  events.DisableInteractablesEvent(game.Scene("Zoom"));
  EXPECT_TRUE(IconShown("Zoom")) << "its look is left alone";
  // The icon is showing but takes no click. The same click closes the close-up once the scene's
  // interactables are enabled again.
  ClickIcon("Zoom");
  Settle();
  EXPECT_TRUE(Open(SceneType::Zoom));
  events.EnableInteractablesEvent(game.Scene("Zoom"));
  ClickIcon("Zoom");
  Settle();
  EXPECT_FALSE(Open(SceneType::Zoom));
}

TEST_F(ZoomNavigation, TheSettingsCanGiveEveryReturnIconAnotherPicture) {
  GameSettings settings;
  settings.overrideDefaultReturnFromIcon.path = "Assets/Game/Pictures/back.png";
  engine::GameObject& icon = game.Scene("Room").CreateObject("Icon");
  // Switched off while it is put together, so that the view has its settings before it comes to
  // life. The new picture is expected right after SetActive(true), with no tick between.
  icon.SetActive(false);
  icon.AddComponent<engine::SpriteRenderer>().sprite = "Assets/Game/Pictures/arrow.png";
  icon.AddComponent<engine::Image>().sprite = "Assets/Game/Pictures/arrow.png";
  icon.AddComponent<ReturnFromZoomIconView>().gameSettings = &settings;
  icon.SetActive(true);
  EXPECT_EQ(icon.GetComponent<engine::SpriteRenderer>()->sprite, "Assets/Game/Pictures/back.png");
  EXPECT_EQ(icon.GetComponent<engine::Image>()->sprite, "Assets/Game/Pictures/back.png");
  // Without the setting the authored picture stays.
  GameSettings plain;
  engine::GameObject& other = game.Scene("Room").CreateObject("Other Icon");
  other.SetActive(false);
  other.AddComponent<engine::SpriteRenderer>().sprite = "Assets/Game/Pictures/arrow.png";
  // This icon has a SpriteRenderer and no Image, and its settings are left at their defaults.
  other.AddComponent<ReturnFromZoomIconView>().gameSettings = &plain;
  other.SetActive(true);
  EXPECT_EQ(other.GetComponent<engine::SpriteRenderer>()->sprite, "Assets/Game/Pictures/arrow.png");
}

// The scene is created directly, without being opened as a kind, so the answer can come only from
// the sceneType of the controller inside it.
TEST_F(ZoomNavigation, TheBackgroundTellsTheSceneKind) {
  engine::Scene& scene = game.engine().scenes().CreateScene("Loose");
  auto& background = scene.CreateObject("Backdrop").AddComponent<ZoomBackgroundController>();
  background.sceneType = SceneType::InventoryZoom;
  EXPECT_EQ(FigureOutSceneType(scene), SceneType::InventoryZoom);
}

}  // namespace
}  // namespace orvo
