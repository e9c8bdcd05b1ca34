/*
 * Puts one inventory within reach of the developer console, with a command to add an item and one
 * to log the contents. Both handlers keep a reference to the inventory, so it must outlive their
 * registration, which the destructor ends. Wrong arguments are thrown before the inventory is
 * changed.
 */
#include "scenes/inventory_console_commands.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/exceptions.h"
#include "inventory/inventory.h"
#include "platform/engine/developer_console.h"
#include "platform/log/log.h"
#include "scenes/chapter.h"

namespace orvo {

namespace {

std::string Holds(const Inventory& inventory) {
  return "holds " + std::to_string(inventory.GetAllItems().size()) + " of " + std::to_string(inventory.maxCapacity());
}

}  // namespace

InventoryConsoleCommands::InventoryConsoleCommands(engine::DeveloperConsole& console, Inventory& inventory,
                                                   std::function<const Chapter*()> currentChapter)
    : console_(console) {
  console_.Register(
      INVENTORY_ADD,
      [&inventory, currentChapter = std::move(currentChapter)](const std::vector<std::string>& args) {
        if (args.size() != 1) throw std::invalid_argument("InventoryAdd takes one item id: InventoryAdd ITEM_ID");
        // Asked anew at each command, since the chapter can change between two of them.
        const Chapter* chapter = currentChapter();
        if (!chapter)
          throw GameLogicException("No chapter is being played, so no item can be picked up: open a scene of one.");
        // Only an item of this chapter can show in the bar.
        if (!chapter->GetItem(args[0])) throw std::invalid_argument("InventoryAdd needs an item id, not a blank");
        inventory.AddItem(args[0]);
        // Logged after the add, so the count includes the new item: the first item in an inventory
        // of 8 gives "holds 1 of 8".
        log::Info("Inventory: `" + args[0] + "` added; it " + Holds(inventory) + ".");
      },
      "Adds an item of the current chapter to the inventory: InventoryAdd ITEM_ID");
  console_.Register(
      INVENTORY_LIST,
      [&inventory](const std::vector<std::string>& args) {
        if (!args.empty()) throw std::invalid_argument("InventoryList takes no arguments");
        std::string items;
        // The still empty text marks the first item, which gets no comma: items a and b in an
        // inventory of 8 give "Inventory holds 2 of 8: `a`, `b`."
        for (const std::string& id : inventory.GetAllItems()) items += (items.empty() ? "`" : ", `") + id + "`";
        log::Info("Inventory " + Holds(inventory) + (items.empty() ? "." : ": " + items + "."));
      },
      "Logs the items of the inventory, slot by slot");
}

InventoryConsoleCommands::~InventoryConsoleCommands() {
  console_.Unregister(INVENTORY_ADD);
  console_.Unregister(INVENTORY_LIST);
}

}  // namespace orvo
