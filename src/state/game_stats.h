#pragma once
// Play statistics per chapter: how often it was started and how long it has been played since it
// was last entered. A chapter is started whenever the game moves into it (ChapterChanged) and when
// a game starts or loads in it (ChapterInitialized); the game state adds each frame's time to the
// current chapter. Analytics read the entries.
//
// The save holds the plain JSON record, entries in the table's order:
//   {"chapterNames":["Chapter1"],"chapterStats":[{"timesStarted":2,"chapterPlayTimeSeconds":41.5}]}
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/event_list.h"
#include "state/game_state_element.h"

namespace orvo {

class Chapter;
class GameEvents;
class IChapterNames;

struct ChapterStats {
  std::int32_t timesStarted = 0;
  float chapterPlayTimeSeconds = 0;
  friend bool operator==(const ChapterStats&, const ChapterStats&) = default;
};

// Everything but IsInitialized, Clear, InitializeEmpty, Serialize and the loads fails with
// NotInitializedException while the table is not there (before the first clear or load). A null
// chapter is std::invalid_argument.
class GameStats final : public IGameStateElement {
 public:
  using Entry = std::pair<const Chapter*, ChapterStats>;

  // Subscribes to ChapterChanged and ChapterInitialized until it is destroyed.
  GameStats(const IChapterNames& names, GameEvents& gameEvents);
  ~GameStats() override;
  GameStats(const GameStats&) = delete;
  GameStats& operator=(const GameStats&) = delete;

  bool IsInitialized() const override { return initialized_; }
  // Clear().
  void InitializeEmpty() override;
  // Needs the chapters that exist: always fails with "Don't use this method, use overriden
  // Load(string, Chapter[]).".
  void Load(std::string_view serialized) override;
  // A table never cleared or loaded writes two empty lists.
  std::string Serialize() const override;

  // Rebuilds the table from the saved entries, each matched by name with the first of the chapters
  // that has it; entries of chapters that no longer exist are dropped. An empty text (or JSON
  // null) leaves the table empty. Malformed text (not the record above, lists of different
  // lengths, a chapter named twice) is std::invalid_argument saying what is wrong, and leaves the
  // table as it was.
  void Load(std::string_view serialized, const std::vector<const Chapter*>& allChapters);
  // Makes the table if it is not there, and empties it.
  void Clear();

  // The chapter's entry, made (zeroed) when missing. It stays where it is until the table is
  // cleared or loaded.
  ChapterStats& GetChapterStats(const Chapter* chapter);
  // Adds to the chapter's play time, making its entry when missing. A null chapter is
  // std::invalid_argument "Chapter can not be null. (Parameter 'c')"; so is a time that is not a
  // finite number, which the save could not hold.
  void UpdateChapterPlayTime(const Chapter* c, float deltaTime);

  // The entries in the table's order: the order in which the chapters were first counted.
  const std::deque<Entry>& entries() const { return entries_; }

 private:
  void OnChapterStarted(const Chapter* chapter);
  void RequireInitialized() const;
  ChapterStats& EntryOf(const Chapter& chapter);

  const IChapterNames& names_;
  GameEvents& gameEvents_;
  HandlerId chapterChanged_;
  HandlerId chapterInitialized_;
  bool initialized_ = false;
  std::deque<Entry> entries_;
};

}  // namespace orvo
