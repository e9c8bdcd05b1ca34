// The overlays around the inventory bar in a running game: the display of a picked-up item, the
// zoom-at-item icon and the item hints; and the inventory item reaction that goes through the bar.
#include "inventory/bar/inventory_item_display_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/assets.h"
#include "content/load_error.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "framework/exceptions.h"
#include "inventory_game.h"
#include "platform/engine/button.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "reactions/inventory_item_reaction.h"
#include "runtime/register_types.h"
#include "support/load_scene.h"
#include "support/log_order.h"

namespace orvo {
namespace {

using inventory_test::InventoryGame;
using inventory_test::kPersistent;
using inventory_test::kScenes;
using log::CaptureSink;
using log::Level;
using Strings = std::vector<std::string>;

// The room the pickup tests click in. Its reactions log the lines that these tests look for, so a
// missing line shows that a reaction did not run or did not get that far.
const std::string kRoom = kScenes + "Room.scene";

// Follows one pickup from the click to the bar. The reaction fills the display and then waits for
// it to be put away; only then is the coin added and the rest of the reaction run.
TEST(ItemDisplay, APickedUpItemShowsLargeAndGoesIntoTheBarOnlyOnceItIsPutAway) {
  InventoryGame game;
  CaptureSink log;
  InventoryItemDisplayView& display = game.display();
  game.ClickObject(kRoom, "Room/Coin On Floor");
  // show() turns true at once, as the request to be shown, while IsShown() turns true only after
  // time has passed. Clicks that come between the two are ignored.
  EXPECT_TRUE(display.show());
  EXPECT_FALSE(display.IsShown());
  EXPECT_EQ(display.currentItem, &game.item("coin"));
  EXPECT_EQ(game.Get<engine::Image>(kPersistent, "Item Display/Picture").sprite, "Assets/Game/Items/coin-large.png");
  EXPECT_EQ(game.Get<engine::RichText>(kPersistent, "Item Display/Name").text, "Coin");

  // A click before it has faded in does nothing.
  game.ClickObject(kPersistent, "Item Display");
  EXPECT_TRUE(display.show());
  EXPECT_TRUE(game.Held().empty());

  // Shown, its shine runs over the picture after a while.
  game.Wait(0.25f);
  // A quarter of a second is enough for the fade-in, and the later tests wait 0.3 s before they
  // click for the same reason. A longer fade would need longer waits, or their clicks would be
  // ignored.
  EXPECT_TRUE(display.IsShown());
  game.Wait(0.3f);
  // Both bounds are strict because the shine has to be caught on its way: 0.55 s after the pickup
  // it has left 0 and not yet reached 1. A change to the fade or to the speed of the shine can
  // move it out of this window.
  EXPECT_GT(display.material.shineLocation, 0);
  EXPECT_LT(display.material.shineLocation, 1);
  EXPECT_TRUE(game.Get<engine::Image>(kPersistent, "Item Display/Shine").enabled());
  EXPECT_FALSE(log.Contains("The coin is pocketed."));

  // It covers the screen: a click anywhere, here where the door is, puts it away.
  game.ClickObject(kRoom, "Room/Door");
  // The display took the click, so the door under it stayed silent. The same click at the end of
  // the test does reach the door.
  EXPECT_FALSE(log.Contains("The door is locked."));
  EXPECT_FALSE(display.show());
  EXPECT_EQ(game.Held(), (Strings{"coin"}));
  // Shown() gives one entry for each of the bar's four slots, with "-" for an empty one, while
  // Held() lists only the items held.
  EXPECT_EQ(game.Shown(), (Strings{"coin", "-", "-", "-"}));
  EXPECT_TRUE(log.Contains("The coin is pocketed."));
  game.Wait(0.3f);
  // The shine and the outline must be back at 0 once the display has faded out, otherwise the next
  // item would start with what was left of this one.
  EXPECT_EQ(display.material.shineLocation, 0);
  EXPECT_EQ(display.material.outlineAlpha, 0);
  EXPECT_FALSE(game.Get<engine::Image>(kPersistent, "Item Display/Shine").enabled());
  // Put away, it lets clicks through again.
  game.ClickObject(kRoom, "Room/Door");
  EXPECT_TRUE(log.Contains("The door is locked."));
}

// The same display, used only to look at something: putting it away lets the reaction go on to its
// next step, and nothing is added.
TEST(ItemDisplay, WithoutTheAddFlagTheReactionGoesOnAndTheInventoryIsLeftAlone) {
  InventoryGame game;
  CaptureSink log;
  game.ClickObject(kRoom, "Room/Shiny Thing");
  game.Wait(0.3f);
  game.ClickObject(kPersistent, "Item Display");
  EXPECT_TRUE(log.Contains("The shiny thing was only looked at."));
  EXPECT_TRUE(game.Held().empty());
}

// The coin is already held, so adding it when the display is put away throws. The error ends the
// reaction, which is why the line that would follow the pickup is never logged.
TEST(ItemDisplay, AnItemThatCannotGoIntoTheInventoryFailsTheReactionThatShowedIt) {
  InventoryGame game;
  game.Give({"coin"});
  CaptureSink log;
  game.ClickObject(kRoom, "Room/Coin On Floor");
  game.Wait(0.3f);
  game.ClickObject(kPersistent, "Item Display");
  // The display closes although the add failed, so a refused item cannot leave the screen covered.
  EXPECT_FALSE(game.display().show());
  // The place is told as scene, object, the reaction's description and the index of the failing
  // step, here the first one, [0].
  EXPECT_TRUE(log.Contains(Level::Exception, "Exception in `Room`-`Coin On Floor`-`Pick up the coin`[0]"));
  EXPECT_TRUE(log.Contains(Level::Exception, "Inventory already contains item coin, will not add."));
  EXPECT_FALSE(log.Contains("The coin is pocketed."));
  EXPECT_EQ(game.Held(), (Strings{"coin"}));
}

// The icon is driven by the bar's selection: selecting a slot gives it an item and enables its
// button, and losing the selection takes both away again.
TEST(ZoomAtItemIcon, FollowsTheSelectionAndOpensTheSelectedItemsCloseUp) {
  InventoryGame game;
  game.Give({"grapple", "coin"});
  ZoomAtItemView& icon = game.zoomIcon();
  // Both components sit on the same object and are held by reference, so the checks below read
  // their state as it is at that moment.
  const auto& button = game.Get<engine::Button>(kPersistent, "Zoom At Item");
  const auto& image = game.Get<engine::Image>(kPersistent, "Zoom At Item");
  EXPECT_FALSE(button.enabled());
  EXPECT_EQ(image.color.a, 0);

  game.ClickSlot(0);
  EXPECT_EQ(icon.itemToZoomAt, &game.item("grapple"));
  EXPECT_EQ(game.Get<engine::RichText>(kPersistent, "Zoom At Item/Name").text, "Grapple");
  EXPECT_TRUE(button.enabled());
  // The button answers at once, but the picture fades, so its alpha is checked only after 0.2 s,
  // both when it appears and when it goes.
  game.Wait(0.2f);
  EXPECT_EQ(image.color.a, 1);

  // Used on another item, the selection goes and the icon with it.
  game.ClickSlot(1);
  EXPECT_EQ(icon.itemToZoomAt, nullptr);
  EXPECT_FALSE(button.enabled());
  game.Wait(0.2f);
  EXPECT_EQ(image.color.a, 0);

  game.ClickSlot(0);
  game.Wait(0.2f);
  game.ClickObject(kPersistent, "Zoom At Item");
  const std::string closeUp = kScenes + "Closeup.scene";
  // The click only starts the opening of the scene, so frames are run until the controller reports
  // it as opened. Before that the close-up's image could not be looked up.
  game.RunUntil([&] { return game.controller().IsOpened(closeUp); });
  EXPECT_EQ(game.Get<engine::Image>(closeUp, "Close-up").sprite, "Assets/Game/Items/grapple-scene.png");
  // Opening a scene deselected the bar.
  EXPECT_EQ(icon.itemToZoomAt, nullptr);
}

TEST(ZoomAtItemIcon, DoesNothingWhileAnInventoryZoomIsOpeningAndRefusesAnItemWithoutACloseUp) {
  InventoryGame game;
  ZoomAtItemView& icon = game.zoomIcon();
  CaptureSink log;
  icon.OnClick();  // no item: nothing

  game.controller().OpenScene(kScenes + "Closeup.scene", SceneType::InventoryZoom, false);
  // An assertion rather than an expectation: if the zoom were not still opening here, the click
  // below would test nothing.
  ASSERT_TRUE(game.controller().IsOpening(SceneType::InventoryZoom));
  icon.Show(game.item("grapple"));
  icon.OnClick();
  game.Wait(0.5f);
  // The wait gives a wrongly requested second opening time to report itself. No error means that
  // the click returned before it asked for one.
  EXPECT_EQ(log.Count(Level::Error), 0u) << "a second close-up was asked for";

  // By now the first zoom has finished opening, so the click gets past that guard and reaches the
  // check of the scene path, which is empty for the coin. Were it still opening, the click would
  // return silently and the test would fail.
  icon.Show(game.item("coin"));
  try {
    icon.OnClick();
    ADD_FAILURE() << "no error";
  } catch (const GameLogicException& error) {
    EXPECT_STREQ(error.what(), "Item: coin itemToZoomAt.zoomScene.ScenePath is empty, can't display zoom for this item.");
  }
}

// The items are given in this order, so the rope is in slot 0 and the hook in slot 1.
TEST(ItemHints, ShowOnTheSlotOfTheirItemWhileTheBarIsShown) {
  InventoryGame game;
  game.Give({"rope", "hook"});
  GameEvents& events = GameEvents::current();
  InventorySlotView& rope = game.slot(0);
  InventorySlotView& hook = game.slot(1);
  // Looks at the arrow object in the scene, where IsHintVisible() asks the slot view, so a view
  // that is right but not drawn would be noticed.
  const auto arrowShows = [&](int slot) {
    return game.Object(kPersistent, "Inventory Bar/Slot " + std::to_string(slot) + "/Hint Arrow").activeSelf();
  };

  events.ItemHintShowEvent(game.item("hook"), "Tie it");
  EXPECT_TRUE(hook.IsHintVisible());
  EXPECT_TRUE(arrowShows(1));
  EXPECT_EQ(game.Get<engine::RichText>(kPersistent, "Inventory Bar/Slot 1/Hint Text").text, "Tie it");
  EXPECT_FALSE(rope.IsHintVisible());
  EXPECT_FALSE(arrowShows(0));

  // Hidden with the bar, back with it.
  events.ConversationStartedEvent("Talk");
  EXPECT_FALSE(arrowShows(1));
  events.ConversationFinishedEvent("Talk");
  EXPECT_TRUE(arrowShows(1));

  // A hint for another item clears the mark of every other slot.
  events.ItemHintShowEvent(game.item("rope"), "Coil it");
  EXPECT_TRUE(rope.IsHintVisible());
  // Reads the stored mark and not the arrow. A mark left set would bring the old hint back the
  // next time the bar is shown.
  EXPECT_FALSE(hook.hintShown);

  events.ItemHintHideEvent(game.item("rope"));
  EXPECT_FALSE(arrowShows(0));
  EXPECT_FALSE(arrowShows(1));
}

// Showing and hiding each give their own warning, and neither throws, since a hint may well be
// asked for before the item is found.
TEST(ItemHints, AHintForAnItemNotHeldWarnsAndShowsNothing) {
  InventoryGame game;
  game.Give({"rope"});
  CaptureSink log;
  GameEvents::current().ItemHintShowEvent(game.item("coin"), "Find it");
  EXPECT_TRUE(log.Contains(Level::Warning,
                           "You are trying to show hint for the item (coin) that is currently not in the inventory!"));
  // Every one of the four slots is checked, the rope's included, so the hint cannot have landed on
  // some other item.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(game.slot(i).IsHintVisible()) << i;
  GameEvents::current().ItemHintHideEvent(game.item("coin"));
  EXPECT_TRUE(log.Contains(Level::Warning,
                           "You are trying to hide hint for the item (coin) that is currently not in the inventory!"));
}

// The reaction run with the bar as its interactable, outside any operation.
std::unique_ptr<InventoryItemReaction> Reaction(InventoryGame& game, const std::string& id) {
  auto reaction = std::make_unique<InventoryItemReaction>();
  reaction->ForceInitialize([] { return true; }, &GameEvents::current(), &game.bar());
  // The item is set but both flags are left to the caller: each test switches on the adding, the
  // removing or the pickup display that it needs.
  reaction->item = &game.item(id);
  return reaction;
}

TEST(InventoryItemReaction, AddsAndRemovesThroughTheBarWarningOnceForWhatIsHeldOrMissing) {
  InventoryGame game;
  CaptureSink log;
  auto add = Reaction(game, "rope");
  add->addToInventory = true;
  // Without the pickup display there is nothing to wait for, so the promise is already resolved
  // when React returns.
  EXPECT_EQ(add->React(&game.barView(), "Give the rope").State(), PromiseState::Resolved);
  EXPECT_EQ(game.Shown(), (Strings{"rope", "-", "-", "-"}));
  add->React(&game.barView(), "Give the rope again");
  EXPECT_EQ(game.Held(), (Strings{"rope"}));
  // Exactly one: the first add is silent and the second warns. Neither throws, unlike adding a
  // held item after a pickup was displayed.
  EXPECT_EQ(test::CountOf(log.Texts(Level::Warning), "Item: rope is already in the inventory."), 1u);

  auto remove = Reaction(game, "hook");
  remove->removeFromInventory = true;
  remove->React(&game.barView(), "Take the hook");
  EXPECT_TRUE(log.Contains(Level::Warning, "Item: hook is not in the inventory, but reaction tried to remove it."));
  remove->item = &game.item("rope");
  remove->React(&game.barView(), "Take the rope");
  EXPECT_TRUE(game.Held().empty());
}

TEST(InventoryItemReaction, GoesThroughTheBarThereIsAtEachRunNotOneThatIsGone) {
  InventoryGame game;
  InventoryItemReaction reaction;
  // Calls the base class's overload, which takes no interactable, so the reaction is given no bar
  // here and has to find one at each run.
  reaction.AReaction::ForceInitialize([] { return true; }, &GameEvents::current());
  reaction.item = &game.item("rope");
  reaction.addToInventory = true;
  reaction.removeFromInventory = true;
  // A second bar comes and goes; the reaction ran through it meanwhile.
  test::LoadSceneNow(game.engine(), kScenes + "TooManySlots.scene", InventoryGame::kFrame);
  reaction.React(&game.barView(), "Through the crowded bar");
  game.engine().scenes().UnloadSceneAsync(kScenes + "TooManySlots.scene");
  game.Tick();
  // The state that the next run needs: no bar is registered once the second scene has gone, even
  // though the first game's view is still there to be passed to React.
  ASSERT_EQ(InventoryMediator::Instance(), nullptr);
  try {
    reaction.React(&game.barView(), "With no bar");
    ADD_FAILURE() << "ran";
  } catch (const std::exception& error) {
    // React wraps the error, so the reason is in the nested exception. rethrow_if_nested simply
    // returns when there is none, and reaching the line after it is therefore a failure.
    try {
      std::rethrow_if_nested(error);
      ADD_FAILURE() << "no cause: " << error.what();
    } catch (const GameLogicException& cause) {
      EXPECT_STREQ(cause.what(), "There is no inventory bar for `rope` to go through.");
    }
  }
}

// The pickup display takes precedence over the remove flag: the coin is still held at the end. It
// was held before as well, and since the add flag is off, putting the display away raises no
// duplicate error.
TEST(InventoryItemReaction, WithThePickupShownItWaitsForTheDisplayAndRemovesNothing) {
  InventoryGame game;
  game.Give({"coin"});
  auto reaction = Reaction(game, "coin");
  reaction->showPickupAnimation = true;
  reaction->removeFromInventory = true;
  const Promise<void> done = reaction->React(&game.barView(), "Look at the coin");
  EXPECT_EQ(done.State(), PromiseState::Pending);
  EXPECT_EQ(game.display().currentItem, &game.item("coin"));
  game.Wait(0.3f);
  game.display().OnClick();
  EXPECT_EQ(done.State(), PromiseState::Resolved);
  EXPECT_EQ(game.Held(), (Strings{"coin"}));
}

// Content that leaves out what the reaction or the close-up's setter cannot do without.
TEST(InventoryContent, AMissingItemOrPictureIsALoadErrorNamingTheObjectAndTheField) {
  struct Case {
    std::string components;
    std::string objectPath;
    std::string field;
  };
  // Each fragment is placed after the BoxCollider2D. Components are counted from 1 in the object
  // path, so an InteractableView right after the collider is component 2 and a SpriteSetter after
  // an Image is component 3. Indexes inside a field path count from 0, as in onClick[0].
  const Case cases[] = {
      {R"({"type": "InteractableView", "onClick": [{"reactionCollection": {"reactions": [
           {"type": "InventoryItemReaction", "addToInventory": true}]}}]})",
       "Shelf (component 2, InteractableView)", "onClick[0].reactionCollection.reactions[0].item"},
      {R"({"type": "Image"}, {"type": "SpriteSetter", "text": {"object": "Shelf"}})",
       "Shelf (component 3, SpriteSetter)", "image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.components);
    // Registry, assets and engine are made anew for each case, so a load that broke off halfway
    // leaves nothing behind for the next one.
    content::TypeRegistry registry;
    RegisterAllTypes(registry);
    content::Assets assets(std::filesystem::path(ORVO_FIXTURES) / "inventory", registry);
    engine::Engine engine;
    content::SceneLoader loader(engine, assets);
    engine::Scene& scene = engine.scenes().CreateScene("Shop");
    try {
      loader.BuildFromText(scene, "Assets/Game/Scenes/Shop.scene",
                           R"({"objects": [{"name": "Shelf", "components": [{"type": "BoxCollider2D"}, )" +
                               c.components + "]}]}");
      ADD_FAILURE() << "loaded";
    } catch (const content::LoadError& error) {
      EXPECT_EQ(error.file(), "Assets/Game/Scenes/Shop.scene");
      EXPECT_EQ(error.objectPath(), c.objectPath);
      EXPECT_EQ(error.field(), c.field);
      EXPECT_THAT(error.problem(), ::testing::HasSubstr("required field is missing"));
    }
  }
}

}  // namespace
}  // namespace orvo
