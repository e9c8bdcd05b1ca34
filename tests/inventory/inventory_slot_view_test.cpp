// A slot of the inventory bar on its own: what it refuses before it is set up, and what it shows
// once it is.
#include "inventory/inventory_slot_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "inventory/item.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"

namespace orvo {
namespace {

// One call that a slot has to refuse: a short name for the failure output, the call itself, and
// the exact text of the error.
struct Refusal {
  const char* doing;
  std::function<void(InventorySlotView&)> act;
  const char* message;
};

TEST(InventorySlotView, ASlotThatDidNotAwakeYetRefusesWhatItIsAsked) {
  engine::Engine engine;
  // The object's name is part of each message, so renaming it means changing the expected texts
  // too.
  engine::GameObject& holder = engine.scenes().CreateScene("Bar").CreateObject("Slot 3");
  // Has to come before AddComponent: on an active object the slot would awake at once, and none of
  // the calls would be refused.
  holder.SetActive(false);
  InventorySlotView& slot = holder.AddComponent<InventorySlotView>();
  const Item item;
  const std::vector<Refusal> refusals{
      {"set", [&](InventorySlotView& s) { s.SetItem(&item); },
       "Item Slot 3 didn't awake yet, but we're trying to set the item here."},
      {"select", [](InventorySlotView& s) { s.Select(); }, "Item Slot 3 didn't awake yet, but we're trying to select it."},
      {"deselect", [](InventorySlotView& s) { s.Deselect(); },
       "Item Slot 3 didn't awake yet, but we're trying to deselect it."},
      {"click", [](InventorySlotView& s) { s.OnClick(); },
       "Item Slot 3 didn't awake yet, but we're trying to clicking on it."},
  };
  int deselected = 0;
  // The events outlive this test and the handler refers to a local counter, so it is removed again
  // below.
  const HandlerId id = GameEvents::current().InventorySlotDeselected.Add([&] { ++deselected; });
  for (const Refusal& r : refusals) {
    try {
      r.act(slot);
      ADD_FAILURE() << r.doing << ": no error";
    } catch (const GameLogicException& error) {
      EXPECT_STREQ(error.what(), r.message) << r.doing;
    }
  }
  GameEvents::current().InventorySlotDeselected.Remove(id);
  // A deselection is announced even before the slot can do it.
  EXPECT_EQ(deselected, 1);
  // Select was among the refused calls, so it must have thrown before it marked the slot as
  // selected.
  EXPECT_FALSE(slot.IsSelected());
}

TEST(InventorySlotView, ShowsTheItemAndItsScopeIconAndEmptiesWithoutOne) {
  engine::Engine engine;
  engine::GameObject& holder = engine.scenes().CreateScene("Bar").CreateObject("Slot");
  // Picture and scope icon are on separate children, so that one can be hidden while the other
  // stays.
  engine::GameObject& picture = holder.CreateChild("Item");
  engine::GameObject& scopeIcon = holder.CreateChild("Scope");
  InventorySlotView& slot = holder.AddComponent<InventorySlotView>();
  // The images are attached after the slot has awoken, which works because they are not needed
  // before the first item is set.
  slot.image = engine::Handle<engine::Image>(&picture.AddComponent<engine::Image>());
  slot.scope = engine::Handle<engine::Image>(&scopeIcon.AddComponent<engine::Image>());
  Item lens;
  lens.id = "lens";
  lens.inventorySprite.path = "Assets/Items/lens.png";
  lens.showScopeIcon = true;
  Item pebble;
  pebble.id = "pebble";
  // Set up only when it awakes, as an object that is already active does at once.
  slot.SetItem(&lens);
  EXPECT_EQ(slot.image->sprite, "Assets/Items/lens.png");
  EXPECT_TRUE(slot.image->enabled());
  EXPECT_TRUE(slot.scope->enabled());
  slot.HideScopeIcon();
  EXPECT_FALSE(slot.scope->enabled());
  slot.ShowScopeIcon();
  EXPECT_TRUE(slot.scope->enabled());
  slot.SetItem(&pebble);
  EXPECT_FALSE(slot.scope->enabled()) << "a pebble has no close-up";
  // Selected first, so that the next check proves that emptying a slot also drops its selection.
  slot.Select();
  slot.SetItem(nullptr);
  EXPECT_FALSE(slot.IsSelected());
  EXPECT_FALSE(slot.image->enabled());
  EXPECT_EQ(slot.itemInSlot, nullptr);
}

}  // namespace
}  // namespace orvo
