// The inventory bar in a running game: selection, combination, use on scene objects, removal of
// the selected item, the close-up of the selected item, and when the bar shows.
#include "inventory/bar/inventory_mediator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "frontend/sprite_setter.h"
#include "framework/exceptions.h"
#include "interaction/interactable.h"
#include "inventory_game.h"
#include "platform/engine/developer_console.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "support/load_scene.h"
#include "support/log_order.h"

namespace orvo {
namespace {

using inventory_test::BarEvents;
using inventory_test::InventoryGame;
using inventory_test::kPersistent;
using inventory_test::kScenes;
using log::CaptureSink;
using log::Level;
using Strings = std::vector<std::string>;

// kScenes is an inline variable defined earlier, in the included header, so it is initialised
// before this string is built from it.
const std::string kRoom = kScenes + "Room.scene";

// The inventory changes here in three ways, through the bar, by a direct AddItem and by a Load,
// and the slots must follow each of them without a tick in between.
TEST(InventoryBar, ShowsTheInventorySlotBySlotWithTheItemsPicturesAndNames) {
  InventoryGame game;
  game.Give({"rope", "hook"});
  EXPECT_EQ(game.Shown(), (Strings{"rope", "hook", "-", "-"}));
  const engine::Image& picture = game.Get<engine::Image>(kPersistent, "Inventory Bar/Slot 1/Item");
  EXPECT_EQ(picture.sprite, "Assets/Game/Items/hook.png");
  EXPECT_TRUE(picture.enabled());
  EXPECT_EQ(game.Get<engine::RichText>(kPersistent, "Inventory Bar/Slot 1/Name").text, "Hook");
  EXPECT_FALSE(game.Get<engine::Image>(kPersistent, "Inventory Bar/Slot 2/Item").enabled());
  // The picture appears a quarter of a second later, fading in.
  EXPECT_EQ(picture.color.a, 0);
  // Twelve frames of 0.05 s, which cover the delay of a quarter of a second and the fade after it.
  game.Wait(0.6f);
  EXPECT_EQ(picture.color.a, 1);
  // The inventory changed from elsewhere (the console, a load) shows too.
  game.inventory().AddItem("coin");
  EXPECT_EQ(game.Shown(), (Strings{"rope", "hook", "coin", "-"}));
  game.inventory().Load(R"({"itemIds":["grapple","rope"]})", *GameSettings::InstanceOrThrow().chapters.front());
  EXPECT_EQ(game.Shown(), (Strings{"grapple", "rope", "-", "-"}));
}

TEST(InventoryBar, ALoadForTheChapterAboutToBePlayedIsNotBrokenOffByTheBar) {
  InventoryGame game;
  // The chapter the save belongs to holds an item that the one still played has not.
  Chapter next;
  // This chapter is handed to Load alone. The bar looks items up in the chapter being played,
  // which has no lantern, so its redraw fails in the middle of the load.
  next.items = GameSettings::InstanceOrThrow().chapters.front()->items;
  Item lantern;
  lantern.id = "lantern";
  next.items.push_back(&lantern);
  CaptureSink log;
  game.inventory().Load(R"({"itemIds":["rope","lantern","hook"]})", next);
  // The hook comes after the lantern in the save, so finding it here shows that the failed redraw
  // did not cut the load short.
  EXPECT_EQ(game.Held(), (Strings{"rope", "lantern", "hook"}));
  EXPECT_TRUE(
      log.Contains(Level::Warning, "The inventory bar is not redrawn yet: Item `lantern` not found in chapter"));
  EXPECT_FALSE(log.Contains(Level::Error, ""));
}

TEST(InventoryBar, AClickSelectsTheItemAndAClickOnTheSelectedSlotDeselectsIt) {
  InventoryGame game;
  game.Give({"hook", "rope"});
  CaptureSink log;
  // Declared after the game, so it is destroyed first and takes its handlers off while the game
  // still exists.
  BarEvents events;

  game.ClickSlot(0);
  // The selection is announced before the click itself. Slot 0 is the name of the clicked slot's
  // object, as BarEvents writes it down.
  EXPECT_EQ(events.said, (Strings{"InventorySlotSelected hook", "InventoryItemClicked Slot 0"}));
  EXPECT_TRUE(log.Contains("The hook is picked."));
  EXPECT_EQ(game.bar().GetSelectedItem(), &game.item("hook"));
  // Operations see it as the selected item.
  EXPECT_EQ(game.injector().Get<IInventoryQuery>().GetSelectedItem(), &game.item("hook"));
  EXPECT_TRUE(game.Get<engine::Image>(kPersistent, "Inventory Bar/Slot 0/Border").enabled());
  EXPECT_EQ(game.zoomIcon().itemToZoomAt, &game.item("hook"));
  EXPECT_EQ(game.Get<engine::RichText>(kPersistent, "Zoom At Item/Name").text, "Hook");

  // The hook has no close-up: clicking it again only deselects it.
  events.said.clear();
  game.ClickSlot(0);
  EXPECT_EQ(events.said, (Strings{"InventorySlotDeselected", "InventoryItemClicked Slot 0"}));
  EXPECT_EQ(game.bar().GetSelectedItem(), nullptr);
  EXPECT_FALSE(game.Get<engine::Image>(kPersistent, "Inventory Bar/Slot 0/Border").enabled());
  EXPECT_EQ(game.zoomIcon().itemToZoomAt, nullptr);

  // The rope's deselection runs its onDeselect operation.
  game.ClickSlot(1);
  EXPECT_FALSE(log.Contains("The rope is put down."));
  game.ClickSlot(1);
  EXPECT_TRUE(log.Contains("The rope is put down."));
}

TEST(InventoryBar, TheConsolesSelectionClicksTheItemsSlotAndNeverUsesOneItemOnAnother) {
  InventoryGame game;
  game.Give({"rope", "hook"});
  CaptureSink log;
  BarEvents events;
  ASSERT_TRUE(game.engine().console().Run("InventorySelect hook"));
  // The hook was given second and sits in Slot 1; the events are the same two, in the same order,
  // that a pointer click on an unselected item gives.
  EXPECT_EQ(events.said, (Strings{"InventorySlotSelected hook", "InventoryItemClicked Slot 1"}));
  EXPECT_TRUE(log.Contains("The hook is picked."));
  EXPECT_TRUE(log.Contains("Inventory: `hook` selected."));
  EXPECT_EQ(game.injector().Get<IInventoryQuery>().GetSelectedItem(), &game.item("hook"));
  // Another item selected from the console is selected instead: the two are not combined.
  ASSERT_TRUE(game.engine().console().Run("InventorySelect rope"));
  EXPECT_TRUE(game.slot(0).IsSelected());
  EXPECT_FALSE(game.slot(1).IsSelected());
  // A pointer click on the rope with the hook selected would make a grapple of the two. The
  // unchanged list shows that the console's route avoids this.
  EXPECT_EQ(game.Held(), (Strings{"rope", "hook"}));
  ASSERT_TRUE(game.engine().console().Run("InventoryDeselect"));
  EXPECT_EQ(game.injector().Get<IInventoryQuery>().GetSelectedItem(), nullptr);
  EXPECT_TRUE(log.Contains("The rope is put down."));
  // The chapter has a grapple, but the inventory does not hold it, so the command reports failure.
  EXPECT_FALSE(game.engine().console().Run("InventorySelect grapple"));
}

TEST(InventoryBar, ClickingAnEmptySlotWithAnItemSelectedDeselectsItAndRunsNothing) {
  InventoryGame game;
  game.Give({"hook"});
  game.ClickSlot(0);
  CaptureSink log;
  BarEvents events;
  // The hook is alone in slot 0, so slot 2 is empty. This one click announces the deselection
  // twice before the click event, and the exact list pins both the count and the order.
  game.ClickSlot(2);
  EXPECT_EQ(events.said,
            (Strings{"InventorySlotDeselected", "InventorySlotDeselected", "InventoryItemClicked Slot 2"}));
  EXPECT_EQ(game.bar().GetSelectedItem(), nullptr);
  EXPECT_FALSE(log.Contains("STARTING REACTION"));
}

TEST(InventoryBar, ClickingTheSelectedItemAgainOpensItsCloseUpFilledWithIt) {
  InventoryGame game;
  game.Give({"grapple"});
  EXPECT_TRUE(game.Get<engine::Image>(kPersistent, "Inventory Bar/Slot 0/Scope").enabled());
  game.ClickSlot(0);
  BarEvents events;
  // For an item with a close-up, the click on its selected slot both deselects it and asks for the
  // scene. The opening may take several frames, so the test waits; RunUntil throws if 400 frames
  // are not enough.
  game.ClickSlot(0);
  const std::string closeUp = kScenes + "Closeup.scene";
  game.RunUntil([&] { return game.controller().IsOpened(closeUp); });
  EXPECT_EQ(game.bar().GetSelectedItem(), nullptr);
  EXPECT_EQ(events.said.back(), "InventoryItemClicked Slot 0");
  // Its first root object with a sprite setter shows the item's scene picture and its name; the
  // one after it is left alone.
  EXPECT_EQ(game.Get<engine::Image>(closeUp, "Close-up").sprite, "Assets/Game/Items/grapple-scene.png");
  EXPECT_EQ(game.Get<engine::RichText>(closeUp, "Close-up/Caption").text, "Grapple");
  EXPECT_EQ(game.Get<engine::Image>(closeUp, "Second Setter").sprite, "");
  // Scope icons hide while an inventory close-up is open.
  EXPECT_FALSE(game.Get<engine::Image>(kPersistent, "Inventory Bar/Slot 0/Scope").enabled());

  // A second close-up is not asked for while one is open.
  CaptureSink log;
  // The first click selects the grapple again, the second asks for its close-up. The refusal is a
  // warning, not an error.
  game.ClickSlot(0);
  game.ClickSlot(0);
  EXPECT_TRUE(log.Contains(Level::Warning, "Tried to open inventory zoom that is opening or opened for item grapple"));
  EXPECT_EQ(log.Count(Level::Error), 0u);

  (void)game.controller().CloseScene(SceneType::InventoryZoom);
  // The result of CloseScene is dropped, so the test watches for the scene to leave the engine
  // before it looks at the scope icon again.
  game.RunUntil([&] { return !game.engine().scenes().GetSceneByPath(closeUp); });
  EXPECT_TRUE(game.Get<engine::Image>(kPersistent, "Inventory Bar/Slot 0/Scope").enabled());
}

// One order of putting two items together: first is selected, then second is clicked. The text in
// says is logged for that order and names the clicked item first, so rope on hook expects "The
// hook and the rope make a grapple."
struct Combination {
  const char* first;
  const char* second;
  const char* says;
};

class InventoryCombination : public ::testing::TestWithParam<Combination> {};

TEST_P(InventoryCombination, TwoItemsMakeAThirdWhicheverIsSelectedFirst) {
  const Combination& c = GetParam();
  InventoryGame game;
  game.Give({"rope", "hook", "coin"});
  // Finds the slot from what is held now: rope gives 0, hook gives 1. An id that is not held would
  // give the length of the list, 3 here, which is an empty slot.
  const auto slotOf = [&](const std::string& id) {
    const Strings held = game.Held();
    return static_cast<int>(std::find(held.begin(), held.end(), id) - held.begin());
  };
  game.ClickSlot(slotOf(c.first));
  CaptureSink log;
  BarEvents events;
  game.ClickSlot(slotOf(c.second));
  EXPECT_TRUE(log.Contains(c.says)) << c.first << " on " << c.second;
  // The event puts the selected item first and the clicked one second, the reverse of the logged
  // sentence.
  EXPECT_EQ(events.said.front(), std::string("ItemUsedOnInventoryItem ") + c.first + " " + c.second);
  // Rope and hook leave slots 0 and 1, the coin moves up from slot 2 to slot 0, and the new
  // grapple goes in behind it.
  EXPECT_EQ(game.Held(), (Strings{"coin", "grapple"}));
  EXPECT_EQ(game.Shown(), (Strings{"coin", "grapple", "-", "-"}));
  // The index is -1 when no slot is selected.
  EXPECT_EQ(game.barView().GetSelectedSlotIndex(), -1);
  EXPECT_EQ(game.zoomIcon().itemToZoomAt, nullptr);
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, InventoryCombination,
                         ::testing::Values(Combination{"rope", "hook", "The hook and the rope make a grapple."},
                                           Combination{"hook", "rope", "The rope and the hook make a grapple."}));

TEST(InventoryBar, AnItemUsedOnAnItemThatDoesNotTakeItRunsTheDefaultOperationTheZoomOneInAZoom) {
  InventoryGame game;
  game.Give({"rope", "coin"});
  CaptureSink log;
  game.ClickSlot(0);
  game.ClickSlot(1);
  EXPECT_TRUE(log.Contains("These do not go together."));
  EXPECT_EQ(game.barView().GetSelectedSlotIndex(), -1);
  EXPECT_EQ(game.Held(), (Strings{"rope", "coin"}));

  game.Open("Drawer", SceneType::Zoom);
  log.Clear();
  game.ClickSlot(1);
  game.ClickSlot(0);
  EXPECT_TRUE(log.Contains("These do not go together here."));
  // The full stop matters: the zoom's sentence goes on with "here", so the ordinary sentence is
  // not found inside it.
  EXPECT_FALSE(log.Contains("These do not go together."));
  EXPECT_EQ(game.barView().GetSelectedSlotIndex(), -1);
}

TEST(InventoryBar, TheSelectedItemIsUsedOnASceneObjectThroughItsOperationsOrTheDefaultOne) {
  InventoryGame game;
  game.Give({"grapple", "coin"});
  CaptureSink log;
  BarEvents events;

  // The door takes the grapple; the click then deselects the bar.
  game.ClickSlot(0);
  game.ClickObject(kRoom, "Room/Door");
  EXPECT_TRUE(log.Contains("The grapple opens the door."));
  // Both events come from the one click, and the use has to be announced before the bar lets go of
  // the item.
  EXPECT_TRUE(test::InOrder(events.said, {"ItemUsedOnInteractableIcon grapple Door", "AllSlotsDeselected"}));
  EXPECT_EQ(game.bar().GetSelectedItem(), nullptr);

  // The door is usable, but not with the coin: the default item-use operation runs.
  log.Clear();
  game.ClickSlot(1);
  game.ClickObject(kRoom, "Room/Door");
  EXPECT_TRUE(log.Contains("Nothing happens."));
  // The door's ordinary answer must not run as well: for an item that does not fit, the default
  // operation takes its place.
  EXPECT_FALSE(log.Contains("The door is locked."));
  EXPECT_EQ(game.bar().GetSelectedItem(), nullptr);

  // In a close-up, the close-up's default operation.
  game.Open("Drawer", SceneType::Zoom);
  log.Clear();
  // The room stays loaded under the drawer, so the same door can still be clicked with the same
  // coin. The open zoom is what changes the default operation.
  game.ClickSlot(1);
  game.ClickObject(kRoom, "Room/Door");
  EXPECT_TRUE(log.Contains("Nothing happens in the close-up."));

  // The statue takes nothing but the coin: with the grapple nothing runs, and the selection stays.
  log.Clear();
  game.ClickSlot(0);
  game.ClickObject(kRoom, "Room/Statue");
  EXPECT_TRUE(log.Contains(Level::Warning, "Operation was null when clicked on"));
  // Since no operation was found, no deselection follows. At the door even the coin, which did not
  // fit, was deselected, because the default operation ran.
  EXPECT_EQ(game.bar().GetSelectedItem(), &game.item("grapple"));
}

TEST(InventoryBar, RemovingTheSelectedItemDeselectsItsSlotOrLeavesTheNextItemSelectedInIt) {
  InventoryGame game;
  game.Give({"rope"});
  game.ClickSlot(0);
  CaptureSink log;
  BarEvents events;
  game.bar().RemoveItem("rope");
  EXPECT_TRUE(log.Contains("The rope is put down."));
  // The rope's onDeselect operation runs as it does after a click, but there is no
  // InventoryItemClicked, since no slot was clicked.
  EXPECT_EQ(events.said, (Strings{"InventorySlotDeselected"}));
  EXPECT_EQ(game.bar().GetSelectedItem(), nullptr);
  EXPECT_EQ(game.zoomIcon().itemToZoomAt, nullptr);
  EXPECT_EQ(game.Shown(), (Strings{"-", "-", "-", "-"}));

  game.Give({"rope", "hook", "coin"});
  game.ClickSlot(1);
  // The hook is in slot 1. Taking it out moves the coin from slot 2 to slot 1, and because the
  // selection belongs to the slot, the coin is now the selected item.
  game.bar().RemoveItem("hook");
  EXPECT_EQ(game.Shown(), (Strings{"rope", "coin", "-", "-"}));
  EXPECT_TRUE(game.slot(1).IsSelected());
  EXPECT_EQ(game.bar().GetSelectedItem(), &game.item("coin"));
  // The selection stays in its slot: one that becomes empty is deselected.
  game.bar().RemoveItem("rope");
  // The coin moves on to slot 0 while the selection sits on slot 1, which has nothing left to move
  // into it.
  EXPECT_EQ(game.Shown(), (Strings{"coin", "-", "-", "-"}));
  EXPECT_EQ(game.barView().GetSelectedSlotIndex(), -1);
  EXPECT_EQ(game.bar().GetSelectedItem(), nullptr);
}

TEST(InventoryBar, TheInventorysFailuresPassThroughAndTheBarStaysAsItWas) {
  InventoryGame game;
  game.Give({"rope"});
  // An id already held and an id not held fail with different exception types. The slots are
  // compared afterwards because a half-done change would show there.
  EXPECT_THROW(game.bar().AddItem("rope"), DuplicateItemException);
  EXPECT_THROW(game.bar().RemoveItem("coin"), GameLogicException);
  EXPECT_EQ(game.Shown(), (Strings{"rope", "-", "-", "-"}));
  EXPECT_TRUE(game.bar().ContainsItem("rope"));
  EXPECT_FALSE(game.bar().ContainsItem(""));
}

TEST(InventoryBar, MoreSlotViewsThanTheInventoryHasSlotsIsAnErrorNamingTheBarAndTheField) {
  InventoryGame game;
  CaptureSink log;
  // The surplus view is reported in the log and not thrown, so the load runs to its end and the
  // test reads the message afterwards.
  test::LoadSceneNow(game.engine(), kScenes + "TooManySlots.scene", InventoryGame::kFrame);
  EXPECT_TRUE(log.Contains(Level::Error,
                           "Assets/Game/Scenes/TooManySlots.scene: Crowded Bar (InventoryView): field `slots`: 9 slot "
                           "views, but the inventory has only 8 slots; the slot views past them stay empty"));
}

// --- when the bar shows ---

enum class Move { AtOnce, Slides };

// Something that happens to a running game and what the bar must do about it. act makes it happen,
// with a wait inside where an earlier change has to settle first. move says whether the bar is in
// place as soon as act returns or still has to slide there, and shown says where it ends up.
struct Moment {
  // Becomes part of the test's name through the generator at the end of the table, so it must be
  // unique and made of letters, digits or underscores.
  const char* name;
  std::function<void(InventoryGame&)> act;
  Move move;
  bool shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Moment's namespace.
// Without it a failing case would print the struct as raw bytes.
void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

class InventoryBarVisibility : public ::testing::TestWithParam<Moment> {};

TEST_P(InventoryBarVisibility, TheBarShowsOnlyWhileNothingHidesIt) {
  const Moment& m = GetParam();
  InventoryGame game;
  InventoryView& view = game.barView();
  // Both places are worked out from where the bar is now, so it must have arrived first; measured
  // in the middle of a slide, they would both be off.
  ASSERT_TRUE(view.IsInventoryShown());
  const engine::Vector3 shownPlace = view.transform().localPosition();
  const engine::Vector3 hiddenPlace = shownPlace + view.hiddenOffset;

  m.act(game);
  const engine::Vector3 goal = m.shown ? shownPlace : hiddenPlace;
  // showHide() is the state the bar is heading for, while IsInventoryShown() also needs it to have
  // arrived. Sliding in, the first is already true and the second still false.
  EXPECT_EQ(view.showHide(), m.shown);
  if (m.move == Move::AtOnce) {
    EXPECT_EQ(view.transform().localPosition(), goal);
    EXPECT_EQ(view.IsInventoryShown(), m.shown);
  } else {
    EXPECT_NE(view.transform().localPosition(), goal);
    EXPECT_FALSE(view.IsInventoryShown());
  }
  // Ten frames let a slide finish, and also show that a bar which jumped to its place stays there.
  game.Wait(0.5f);
  EXPECT_EQ(view.transform().localPosition(), goal);
  EXPECT_EQ(view.IsInventoryShown(), m.shown);
}

// Asks for the current events when act runs and not when the table is built, because the table is
// built before a test has started its game.
void Raise(const std::function<void(GameEvents&)>& raise) { raise(GameEvents::current()); }

INSTANTIATE_TEST_SUITE_P(
    Moments, InventoryBarVisibility,
    ::testing::Values(
        Moment{"AConversationStarts", [](InventoryGame&) { Raise([](GameEvents& e) { e.ConversationStartedEvent("Talk"); }); },
               Move::AtOnce, false},
        Moment{"AConversationFinishes",
               [](InventoryGame& game) {
                 Raise([](GameEvents& e) { e.ConversationStartedEvent("Talk"); });
                 // The hiding gets ten frames to settle, so the checks after act see the return
                 // alone.
                 game.Wait(0.5f);
                 Raise([](GameEvents& e) { e.ConversationFinishedEvent("Talk"); });
               },
               Move::AtOnce, true},
        Moment{"TheGamePauses", [](InventoryGame&) { Raise([](GameEvents& e) { e.PauseIconClickedEvent(); }); },
               Move::AtOnce, false},
        Moment{"TheGameResumes",
               [](InventoryGame& game) {
                 Raise([](GameEvents& e) { e.PauseIconClickedEvent(); });
                 game.Wait(0.5f);
                 Raise([](GameEvents& e) { e.ResumeGameFromPauseEvent(); });
               },
               Move::AtOnce, true},
        Moment{"ThePauseIconAgainResumes",
               [](InventoryGame& game) {
                 Raise([](GameEvents& e) { e.PauseIconClickedEvent(); });
                 game.Wait(0.5f);
                 // The same event as the first one: it works as a switch, and in a paused game it
                 // resumes.
                 Raise([](GameEvents& e) { e.PauseIconClickedEvent(); });
               },
               Move::AtOnce, true},
        Moment{"TheInventoryIsDisabled",
               [](InventoryGame&) { Raise([](GameEvents& e) { e.DisableInventoryEvent(std::nullopt); }); },
               Move::Slides, false},
        Moment{"TheInventoryIsEnabledAgain",
               [](InventoryGame& game) {
                 Raise([](GameEvents& e) { e.DisableInventoryEvent(std::nullopt); });
                 game.Wait(0.5f);
                 Raise([](GameEvents& e) { e.EnableInventoryEvent(std::nullopt); });
               },
               Move::Slides, true},
        Moment{"TwoDisablesAndOneEnable",
               [](InventoryGame& game) {
                 // Disabling counts: two blocks less one enable leave one, so the bar stays
                 // hidden. The move is AtOnce because the bar already sits at its hidden place and
                 // has nowhere to go.
                 Raise([](GameEvents& e) {
                   e.DisableInventoryEvent(std::nullopt);
                   e.DisableInventoryEvent(std::nullopt);
                 });
                 game.Wait(0.5f);
                 Raise([](GameEvents& e) { e.EnableInventoryEvent(std::nullopt); });
               },
               Move::AtOnce, false},
        Moment{"TheMainMenuOpens",
               [](InventoryGame& game) {
                 game.controller().OpenScene(kScenes + "MainMenu.scene", SceneType::MainMenu, false);
                 // The opening has merely been asked for, so frames pass until the bar is told to
                 // hide. It must then be in its hidden place without a further tick.
                 game.RunUntil([&game] { return !game.barView().showHide(); });
               },
               Move::AtOnce, false}),
    [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

TEST(InventoryBar, HidesAtOnceAsARegularSceneClosesAndSlidesInOnceTheNextHasOpened) {
  InventoryGame game;
  InventoryView& view = game.barView();
  const engine::Vector3 shownPlace = view.transform().localPosition();
  std::vector<std::string> seen;
  GameEvents& events = GameEvents::current();
  const HandlerId closing = events.BeforeSceneClose.Add([&](const std::string& path, SceneType) {
    seen.push_back("closing " + path + (view.IsInventoryShown() ? " shown" : " hidden"));
  });
  const HandlerId opened = events.AfterSceneOpen.Add([&](const std::string& path, SceneType) {
    // Asks showHide() and not IsInventoryShown(), since a bar that has just begun to slide in does
    // not count as shown yet.
    seen.push_back("opened " + path + (view.showHide() ? " showing" : " hidden"));
  });
  game.Open("Hall", SceneType::Regular);
  // Both handlers refer to locals that are destroyed before the game is, so they must come off
  // here; an event raised while the game shuts down would otherwise reach them.
  events.BeforeSceneClose.Remove(closing);
  events.AfterSceneOpen.Remove(opened);
  EXPECT_EQ(seen, (Strings{"closing " + kRoom + " hidden", "opened " + kScenes + "Hall.scene showing"}));
  game.Wait(0.5f);
  EXPECT_TRUE(view.IsInventoryShown());
  EXPECT_EQ(view.transform().localPosition(), shownPlace);
}

TEST(InventoryBar, ShowingInstantlyTakesOneBlockAwayAndAnUnblockTooManyWarns) {
  InventoryGame game;
  GameEvents::current().DisableInventoryEvent(std::nullopt);
  game.Wait(0.5f);
  // The disable event left one block. Showing instantly takes that block away and puts the bar in
  // place without a tick.
  game.bar().InventoryShowInstantly();
  EXPECT_TRUE(game.bar().IsInventoryShown());
  CaptureSink log;
  // The enable that pairs with the disable above finds no block left, so it warns and the bar
  // stays shown.
  GameEvents::current().EnableInventoryEvent(std::nullopt);
  EXPECT_TRUE(log.Contains(Level::Warning,
                           "Blockable inventory mediator is already unblocked, there is no need to unblock it further."));
  EXPECT_TRUE(game.bar().IsInventoryShown());
}

}  // namespace
}  // namespace orvo
