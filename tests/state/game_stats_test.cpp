/*
 * Checks the table that holds, for each chapter entered, how often it was started and how long it
 * was played. Starts are counted from game events, play time comes in through direct calls, and
 * the outcome is read from the entries or from the JSON text. The table must first be set up by
 * InitializeEmpty, Clear or a Load with chapters, or events and calls are refused. Loading matches
 * saved names against the chapters passed in and replaces the whole table, or nothing when the
 * text is malformed.
 */
#include "state/game_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "scenes/chapter.h"
#include "scenes/story_chapters.h"
#include "support/settings_content.h"

namespace orvo {
namespace {

// The settings fixture's chapters, named as the save names them ("Chapter1" … "Chapter5").
struct Stats {
  // Members are built in the order they are declared, so names exists before stats is constructed
  // from it.
  Stats() : stats(names, GameEvents::current()) {}
  // Counts from 1, so chapter(1) is index 0. A number outside the fixture's chapters makes at()
  // throw.
  const Chapter* chapter(int n) { return content.settings().chapters.at(static_cast<std::size_t>(n - 1)); }
  const std::vector<const Chapter*>& all() { return content.settings().chapters; }
  // Swaps pointers for names but keeps the table's order, so comparing the result checks the order
  // too.
  std::vector<std::pair<std::string, ChapterStats>> Entries() const {
    std::vector<std::pair<std::string, ChapterStats>> out;
    for (const auto& [chapter, entry] : stats.entries()) out.emplace_back(chapter->name(), entry);
    return out;
  }

  test::SettingsContent content;
  StoryChapters names;
  GameStats stats;
};

using Entries = std::vector<std::pair<std::string, ChapterStats>>;

TEST(GameStats, EnteringAChapterAgainCountsItAndRestartsItsPlayTime) {
  Stats s;
  s.stats.InitializeEmpty();
  GameEvents& events = GameEvents::current();
  events.ChapterInitializedEvent(s.chapter(1));
  s.stats.UpdateChapterPlayTime(s.chapter(1), 2.5f);
  // Counts the chapter being entered, the second argument; the one being left keeps its count and
  // its time.
  events.ChapterChangedEvent(s.chapter(1), s.chapter(2));
  s.stats.UpdateChapterPlayTime(s.chapter(2), 1.0f);
  EXPECT_EQ(s.Entries(), (Entries{{"Chapter1", {1, 2.5f}}, {"Chapter2", {1, 1.0f}}}));

  // Chapter1 goes from {1, 2.5} to {2, 0} and keeps its place at the front, while Chapter2 keeps
  // the 1.0 it had when it was left.
  events.ChapterChangedEvent(s.chapter(2), s.chapter(1));
  EXPECT_EQ(s.Entries(), (Entries{{"Chapter1", {2, 0.0f}}, {"Chapter2", {1, 1.0f}}}));
  s.stats.UpdateChapterPlayTime(s.chapter(1), 0.25f);
  EXPECT_EQ(s.stats.GetChapterStats(s.chapter(1)), (ChapterStats{2, 0.25f}));
}

TEST(GameStats, TheMainMenuLeavesThemAsTheyAre) {
  Stats s;
  s.stats.InitializeEmpty();
  GameEvents::current().ChapterInitializedEvent(s.chapter(1));
  s.stats.UpdateChapterPlayTime(s.chapter(1), 3.0f);
  // A null chapter in either event adds no entry and throws nothing, unlike a null passed to
  // UpdateChapterPlayTime.
  GameEvents::current().ChapterChangedEvent(s.chapter(1), nullptr);
  GameEvents::current().ChapterInitializedEvent(nullptr);
  EXPECT_EQ(s.Entries(), (Entries{{"Chapter1", {1, 3.0f}}}));
}

TEST(GameStats, ChaptersAreCountedOnlyOnceTheTableIsThere) {
  Stats s;
  EXPECT_FALSE(s.stats.IsInitialized());
  // The handler's exception passes through the event to whoever raised it.
  EXPECT_THROW(GameEvents::current().ChapterChangedEvent(nullptr, s.chapter(1)), NotInitializedException);
  EXPECT_THROW(s.stats.GetChapterStats(s.chapter(1)), NotInitializedException);
  EXPECT_THROW(s.stats.UpdateChapterPlayTime(s.chapter(1), 1.0f), NotInitializedException);
  // Serializing works without a table and gives the same text as an empty one, so the text does
  // not tell the two states apart.
  EXPECT_EQ(s.stats.Serialize(), R"({"chapterNames":[],"chapterStats":[]})");
  try {
    // The overload without chapters refuses even well-formed text. The exact message matters
    // because the catch below would also take an invalid_argument, which derives from logic_error.
    s.stats.Load("{}");
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Don't use this method, use overriden Load(string, Chapter[]).");
  }

  // Clear sets up the table as InitializeEmpty does. Without it the calls below would fail as not
  // initialised before their arguments mattered.
  s.stats.Clear();
  EXPECT_TRUE(s.stats.IsInitialized());
  try {
    s.stats.UpdateChapterPlayTime(nullptr, 1.0f);
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Chapter can not be null. (Parameter 'c')");
  }
  // The save could not hold it.
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    EXPECT_THROW(s.stats.UpdateChapterPlayTime(s.chapter(1), bad), std::invalid_argument);
  EXPECT_THROW(s.stats.GetChapterStats(nullptr), std::invalid_argument);
  // The refused calls must not leave a half-made entry behind.
  EXPECT_TRUE(s.stats.entries().empty());
}

TEST(GameStats, SerializeThenLoadGivesTheSameText) {
  Stats s;
  s.stats.InitializeEmpty();
  EXPECT_EQ(s.stats.Serialize(), R"({"chapterNames":[],"chapterStats":[]})");
  GameEvents& events = GameEvents::current();
  // Entering 3, 1 and 3 again gives the order Chapter3, Chapter1 with counts 2 and 1: a chapter's
  // place is fixed by its first entry. In the text, a name and its statistics share the same index
  // in two lists.
  events.ChapterInitializedEvent(s.chapter(3));
  events.ChapterChangedEvent(s.chapter(3), s.chapter(1));
  events.ChapterChangedEvent(s.chapter(1), s.chapter(3));
  s.stats.UpdateChapterPlayTime(s.chapter(3), 41.5f);
  s.stats.UpdateChapterPlayTime(s.chapter(1), 0.1f);
  const std::string saved = s.stats.Serialize();
  EXPECT_EQ(
      saved,
      R"({"chapterNames":["Chapter3","Chapter1"],"chapterStats":[{"timesStarted":2,"chapterPlayTimeSeconds":41.5},)"
      R"({"timesStarted":1,"chapterPlayTimeSeconds":0.1}]})");

  // Made after the last event, because it listens to the game events too and would throw on one
  // while not yet initialised.
  Stats loaded;
  loaded.stats.Load(saved, loaded.all());
  EXPECT_EQ(loaded.Entries(), (Entries{{"Chapter3", {2, 41.5f}}, {"Chapter1", {1, 0.1f}}}));
  EXPECT_EQ(loaded.stats.Serialize(), saved);
}

TEST(GameStats, LoadingDropsChaptersThatNoLongerExistAndKeepsTheOthers) {
  Stats s;
  // Chapter9 is not among the fixture's five, so its name and the statistics at the same index go
  // together. Chapter1 must then get {1, 0.5} from index 2, not the {7, 1} that belonged to
  // Chapter9.
  s.stats.Load(R"({"chapterNames":["Chapter2","Chapter9","Chapter1"],"chapterStats":[)"
               R"({"timesStarted":3,"chapterPlayTimeSeconds":12},{"timesStarted":7,"chapterPlayTimeSeconds":1},)"
               R"({"timesStarted":1,"chapterPlayTimeSeconds":0.5}]})",
               s.all());
  EXPECT_EQ(s.Entries(), (Entries{{"Chapter2", {3, 12.0f}}, {"Chapter1", {1, 0.5f}}}));
  // Only the chapters given count.
  s.stats.Load(R"({"chapterNames":["Chapter2"],"chapterStats":[{"timesStarted":3,"chapterPlayTimeSeconds":12}]})",
               {s.chapter(1)});
  // Chapter2 exists in the game but not in the list passed, so it is dropped. The entries of the
  // first load are gone as well, since loading replaces and does not merge.
  EXPECT_TRUE(s.stats.entries().empty());
}

TEST(GameStats, LoadingNothingLeavesAnEmptyTable) {
  // JSON null, an object without the two lists and lists that are null all mean no statistics and
  // are no error. The entry made before each load shows that the old table is cleared.
  for (const std::string text : {"", "null", "{}", R"({"chapterNames":null,"chapterStats":null})"}) {
    SCOPED_TRACE(text);
    Stats s;
    s.stats.InitializeEmpty();
    GameEvents::current().ChapterInitializedEvent(s.chapter(1));
    s.stats.Load(text, s.all());
    EXPECT_TRUE(s.stats.IsInitialized());
    EXPECT_TRUE(s.stats.entries().empty());
  }
}

TEST(GameStats, MalformedSaveTextLeavesTheTableAsItWas) {
  // Among the rules broken here: the root is an object, both lists have the same length, and no
  // name comes twice. Counts are whole numbers within 32 bits (2147483648 is one too many), and
  // times must fit a float, whose largest value is about 3.4e38.
  const std::string cases[] = {
      "not json",
      "[]",
      R"({"chapterNames":"Chapter1","chapterStats":[]})",
      R"({"chapterNames":["Chapter1"],"chapterStats":[]})",
      R"({"chapterNames":[1],"chapterStats":[{}]})",
      R"({"chapterNames":["Chapter1"],"chapterStats":[3]})",
      R"({"chapterNames":["Chapter1"],"chapterStats":[{"timesStarted":"3"}]})",
      R"({"chapterNames":["Chapter1"],"chapterStats":[{"timesStarted":2147483648}]})",
      R"({"chapterNames":["Chapter1"],"chapterStats":[{"timesStarted":1.5}]})",
      R"({"chapterNames":["Chapter1"],"chapterStats":[{"chapterPlayTimeSeconds":true}]})",
      R"({"chapterNames":["Chapter1"],"chapterStats":[{"chapterPlayTimeSeconds":1e300}]})",
      R"({"chapterNames":["Chapter1","Chapter1"],"chapterStats":[{},{}]})",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    Stats s;
    s.stats.InitializeEmpty();
    GameEvents::current().ChapterInitializedEvent(s.chapter(2));
    try {
      s.stats.Load(text, s.all());
      ADD_FAILURE() << "loaded";
    } catch (const std::invalid_argument& error) {
      // Searching backwards from position 0 can only match at the very start, so this is a test
      // for the prefix.
      EXPECT_EQ(std::string(error.what()).rfind("Game statistics: ", 0), 0u) << error.what();
    }
    // Load has to check the whole text before it touches the table, or a bad second item would
    // leave half a save behind.
    EXPECT_EQ(s.Entries(), (Entries{{"Chapter2", {1, 0.0f}}}));
  }
}

}  // namespace
}  // namespace orvo
