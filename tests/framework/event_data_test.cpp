/*
 * Checks the small records sent along with framework events: which start option a request stands
 * for, how the records read as text, and that the event keys match their names. Most cases sit in
 * tables of input and expected result, so a new rule usually means a new row.
 */
#include "framework/event_data.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/framework_events.h"

namespace orvo {
namespace {

// Stands in for a chapter record: the records only keep the pointer and never read through it.
alignas(std::max_align_t) const unsigned char chapterStorage[1] = {};
// Only the address matters, for telling set from absent. The storage has the strictest standard
// alignment, so the pointer is suitably aligned for the type.
const Chapter* const SOME_CHAPTER = reinterpret_cast<const Chapter*>(chapterStorage);

TEST(UserWantsToStartGameEventData, ConstructorsLeaveTheOtherChoiceAbsent) {
  const UserWantsToStartGameEventData fromChapter(SOME_CHAPTER);
  EXPECT_EQ(fromChapter.chapter, SOME_CHAPTER);
  EXPECT_FALSE(fromChapter.clearSaveGame.has_value());

  const UserWantsToStartGameEventData fromFlag(std::optional<bool>(false));
  EXPECT_EQ(fromFlag.chapter, nullptr);
  // A flag that is present and false must stay distinct from an absent one, although both lead to
  // the same action below.
  EXPECT_EQ(fromFlag.clearSaveGame, std::optional<bool>(false));
}

// The rows cover both chapter states with each of the three flag states. A true flag wins over a
// chapter; a false one counts like an absent one, so the chapter decides, and without a chapter
// the game is loaded.
TEST(UserWantsToStartGameEventData, GetActionPrefersTheClearFlagThenTheChapter) {
  struct Case {
    const Chapter* chapter;
    std::optional<bool> clearSaveGame;
    StartGameOption expected;
  };
  const std::vector<Case> cases = {
      {nullptr, std::nullopt, StartGameOption::Load},
      {nullptr, false, StartGameOption::Load},
      {SOME_CHAPTER, std::nullopt, StartGameOption::ResetAtChapter},
      {SOME_CHAPTER, false, StartGameOption::ResetAtChapter},
      {nullptr, true, StartGameOption::StartNewGame},
      {SOME_CHAPTER, true, StartGameOption::StartNewGame},
  };
  for (const Case& c : cases) {
    UserWantsToStartGameEventData data(c.chapter);
    data.clearSaveGame = c.clearSaveGame;
    // Names the row in a failure message, since the loop reports the same line for all of them.
    SCOPED_TRACE(testing::Message() << "chapter " << (c.chapter ? "set" : "absent") << ", clear flag "
                                    << (c.clearSaveGame ? (*c.clearSaveGame ? "true" : "false") : "absent"));
    EXPECT_EQ(data.GetAction(), c.expected);
  }
}

// The percent is a fraction, so 0.5 reads as 50 %, and the size is in bytes.
DownloadingProgressEventData Progress(float percent, std::int64_t size) {
  DownloadingProgressEventData data(AsyncOperationStatus::None);
  data.percent = percent;
  data.size = size;
  return data;
}

BeforeSceneOpenEventData Opening(bool showLoader, SceneType sceneType) {
  BeforeSceneOpenEventData data;
  data.showLoader = showLoader;
  data.sceneType = sceneType;
  return data;
}

// The size is cut down to whole units of 1048576 bytes: 1048575 gives 0 and 3145728 gives 3. The
// percentage is rounded, not capped, and grouped by thousands, so 12.34567 becomes 1234.567 and
// reads 1,235 %.
TEST(EventData, TextForms) {
  struct Case {
    std::string actual;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {Progress(0.5f, 3145728).ToString(), "DownloadingProgressEventData,50 %,3"},
      {Progress(0.5f, 1048575).ToString(), "DownloadingProgressEventData,50 %,0"},
      {Progress(0, 0).ToString(), "DownloadingProgressEventData,0 %,0"},
      {Progress(1, 1048576).ToString(), "DownloadingProgressEventData,100 %,1"},
      // Halves round away from zero; an exact half is representable, so this is one.
      {Progress(0.125f, 5 * 1048576 + 1).ToString(), "DownloadingProgressEventData,13 %,5"},
      {Progress(0.994f, 0).ToString(), "DownloadingProgressEventData,99 %,0"},
      {Progress(12.34567f, 0).ToString(), "DownloadingProgressEventData,1,235 %,0"},
      {UserWantsToStartGameEventData(std::optional<bool>(true)).ToString(),
       "User wants to start game data: StartNewGame"},
      {UserWantsToStartGameEventData(std::optional<bool>()).ToString(), "User wants to start game data: Load"},
      {UserWantsToStartGameEventData(SOME_CHAPTER).ToString(), "User wants to start game data: ResetAtChapter"},
      {Opening(true, SceneType::Zoom).ToString(), "Before scene open data Zoom with loader True"},
      {Opening(false, SceneType::BackgroundInteractables).ToString(),
       "Before scene open data BackgroundInteractables with loader False"},
      {UserOpenedHintEventData{nullptr, "HintFindTheKey"}.ToString(), "hint HintFindTheKey"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(FrameworkEvents, EachKeyIsItsOwnName) {
// Pairs a key's value with its own spelling in the source, so a mistyped value shows up as a
// mismatch. The list is kept by hand: a new key is checked only once it is added here.
#define ORVO_KEY(name) {FrameworkEvents::name, #name}
  const std::vector<std::pair<std::string, std::string>> keys = {
      ORVO_KEY(SHOW_MAIN_MENU),         ORVO_KEY(ON_CLICK_NEW_GAME),
      ORVO_KEY(USER_WANTS_TO_START_GAME), ORVO_KEY(START_GAME),
      ORVO_KEY(VOLUME_CHANGE),          ORVO_KEY(BEFORE_SCENE_OPEN),
      ORVO_KEY(CORRUPTED_SAVE_GAME_OCCURED), ORVO_KEY(USER_OPENED_HINT),
      ORVO_KEY(USER_OPENED_LINK),       ORVO_KEY(ON_BEFORE_SAVE),
      ORVO_KEY(DOWNLOADING_PROGRESS),   ORVO_KEY(HANDLED_EXCEPTION_OCCURED),
      ORVO_KEY(POPUP_OPENED),           ORVO_KEY(POPUP_CLOSED),
  };
#undef ORVO_KEY
  for (const auto& [text, name] : keys) EXPECT_EQ(text, name);
}

}  // namespace
}  // namespace orvo
