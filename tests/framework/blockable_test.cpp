/*
 * Checks a counter that stays blocked until each block has had its own unblock. The first test
 * drives it through the inventory events as a receiver would, the second calls it directly and
 * resets it. Captured log lines show that only a surplus unblock is reported.
 */
#include "framework/blockable.h"

#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/game_events.h"
#include "platform/log/log.h"

namespace orvo {
namespace {

using ::testing::ElementsAre;

const char* const EXTRA_UNBLOCK = "Blockable Inventory is already unblocked, there is no need to unblock it further.";

// A receiver of a counting pair, as the inventory keeps one: disables block, enables unblock.
TEST(Blockable, EveryBlockNeedsItsOwnUnblock) {
  log::CaptureSink capture;
  Blockable inventory("Inventory");
  GameEvents& events = GameEvents::current();
  // Both handlers refer to the local counter, so they have to be removed before it goes out of
  // scope.
  const HandlerId disable =
      events.DisableInventory.Add([&](const std::optional<std::string>&) { inventory.Block(); });
  const HandlerId enable = events.EnableInventory.Add([&](const std::optional<std::string>&) { inventory.Unblock(); });

  EXPECT_TRUE(inventory.IsUnblocked());
  events.DisableInventoryEvent(std::nullopt);
  events.DisableInventoryEvent(std::nullopt);
  events.EnableInventoryEvent(std::nullopt);
  // Two blocks and one unblock leave a count of 1.
  EXPECT_FALSE(inventory.IsUnblocked());
  EXPECT_EQ(inventory.blocked(), 1);
  events.EnableInventoryEvent(std::nullopt);
  EXPECT_TRUE(inventory.IsUnblocked());
  EXPECT_TRUE(capture.Texts().empty());

  events.EnableInventoryEvent(std::nullopt);
  EXPECT_THAT(capture.Texts(log::Level::Warning), ElementsAre(EXTRA_UNBLOCK));
  EXPECT_EQ(capture.Count(log::Level::Warning), capture.Lines().size());
  // The count stops at 0. At -1 the next block would only bring it back to 0 and block nothing.
  EXPECT_EQ(inventory.blocked(), 0);

  // The extra unblock was not banked: one block blocks again.
  events.DisableInventoryEvent(std::nullopt);
  EXPECT_FALSE(inventory.IsUnblocked());

  events.DisableInventory.Remove(disable);
  events.EnableInventory.Remove(enable);
}

TEST(Blockable, ResetClearsEveryBlock) {
  log::CaptureSink capture;
  Blockable icons("Icons");
  EXPECT_EQ(icons.name(), "Icons");
  icons.Block();
  icons.Block();
  icons.Block();
  icons.Reset();
  EXPECT_TRUE(icons.IsUnblocked());
  EXPECT_EQ(icons.blocked(), 0);
  // One block and one unblock suffice after the reset, without a warning, so the three earlier
  // blocks left nothing behind.
  icons.Block();
  EXPECT_FALSE(icons.IsUnblocked());
  icons.Unblock();
  EXPECT_TRUE(icons.IsUnblocked());
  EXPECT_TRUE(capture.Texts().empty());
}

}  // namespace
}  // namespace orvo
