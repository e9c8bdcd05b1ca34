#pragma once
// Developer-console commands on the inventory, for authors and scripted runs:
//   InventoryAdd ITEM_ID   adds an item of the chapter being played, as picking it up would;
//   InventoryList          logs what the inventory holds, slot by slot.
// Each logs what it did; a failure (an unknown item, a full inventory…) fails the command with the
// inventory's own message.
#include <functional>

namespace orvo {

namespace engine {
class DeveloperConsole;
}

class Chapter;
class Inventory;

class InventoryConsoleCommands {
 public:
  static constexpr const char* INVENTORY_ADD = "InventoryAdd";
  static constexpr const char* INVENTORY_LIST = "InventoryList";

  // `currentChapter` names the chapter being played, or null.
  InventoryConsoleCommands(engine::DeveloperConsole& console, Inventory& inventory,
                           std::function<const Chapter*()> currentChapter);
  ~InventoryConsoleCommands();
  InventoryConsoleCommands(const InventoryConsoleCommands&) = delete;
  InventoryConsoleCommands& operator=(const InventoryConsoleCommands&) = delete;

 private:
  engine::DeveloperConsole& console_;
};

}  // namespace orvo
