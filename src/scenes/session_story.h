#pragma once
// The chapter being played, with the inventory and the play statistics that follow it, held for
// one run of the game until the game state service and its save file own them. It moves from
// chapter to chapter the way the game state does, by the scenes that open: the first regular
// scene starts the game in its chapter (an empty inventory, statistics cleared, then
// ChapterInitialized); every later regular scene moves to the last chapter that lists it among its
// main scenes, and the main menu to none (ChapterChanged, which empties the inventory). Each frame
// adds its scaled time to the chapter's play time. The inventory's console commands come with it.
#include <cstdint>
#include <string>

#include "framework/event_list.h"
#include "framework/event_types.h"
#include "inventory/inventory.h"
#include "platform/engine/event.h"
#include "scenes/inventory_console_commands.h"
#include "scenes/story_chapters.h"
#include "state/game_stats.h"

namespace orvo {

namespace engine {
class Engine;
}

class GameEvents;
class GameSettings;

class SessionStory {
 public:
  static constexpr std::int32_t INVENTORY_CAPACITY = 8;

  SessionStory(const GameSettings& settings, engine::Engine& engine, GameEvents& gameEvents);
  ~SessionStory();
  SessionStory(const SessionStory&) = delete;
  SessionStory& operator=(const SessionStory&) = delete;

  Inventory& inventory() { return inventory_; }
  const Inventory& inventory() const { return inventory_; }
  GameStats& gameStats() { return gameStats_; }
  // Null before the first regular scene and while the main menu is open.
  const Chapter* CurrentChapter() const { return currentChapter_; }
  // Raises ChapterChanged(previous, chapter) when the chapter differs; the same chapter does
  // nothing. Before the game started, a chapter starts it there (Start) and none does nothing.
  void SetCurrentChapter(const Chapter* chapter);
  // Starts the game in the chapter, as a new game does: the inventory empty (with its
  // InventoryUpdated), the statistics cleared unless they count chapters already, then
  // ChapterInitialized. Later regular scenes move from there.
  void Start(const Chapter& chapter);
  // Whether the game started in a chapter.
  bool IsStarted() const { return started_; }

 private:
  void OnSceneOpened(const std::string& scenePath, SceneType sceneType);

  const GameSettings& settings_;
  engine::Engine& engine_;
  GameEvents& gameEvents_;
  StoryChapters chapters_;
  Inventory inventory_;
  GameStats gameStats_;
  InventoryConsoleCommands consoleCommands_;
  const Chapter* currentChapter_ = nullptr;
  bool started_ = false;
  HandlerId sceneOpened_;
  engine::SubscriptionId frameHook_ = 0;
};

}  // namespace orvo
