/*
 * Checks the lookups that lead from a scene path or an item to its chapter, its scene entry, its
 * story bundle and the variable catalogue. Each test loads the settings fixture afresh and passes
 * its `GameSettings` to the lookup. Results are mostly compared by address, which works because
 * the records loaded by path are the same objects the settings refer to. Where several chapters
 * could match, the tables fix which one wins, and where none does, whether the answer is null or a
 * `GameLogicException`.
 */
#include "scenes/chapter_lookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/exceptions.h"
#include "framework/settings/game_settings.h"
#include "inventory/item.h"
#include "scenes/chapter.h"
#include "support/settings_content.h"

namespace orvo {
namespace {

using test::ScenePath;
using test::SettingsContent;

// `GetChapterForScenePath` answers null when no chapter has the scene, while
// `RequireChapterForScenePath` throws. For the special scenes and the empty path even the second
// one answers null.
TEST(GetChapterForScenePath, SpecialScenesBelongToNoChapterAndChaptersAreSearchedInOrder) {
  SettingsContent content;
  const GameSettings& s = content.settings();
  struct Case {
    std::string path;
    // Chooses the function under test: true for the requiring one, false for the lenient one.
    bool mustFindOne;
    std::optional<std::string> chapter;  // none: no chapter
    std::string error;                   // set: the lookup fails with it
  };
  const Case cases[] = {
      // The special scenes belong to no chapter, even the pause scene that chapter 5 lists.
      {ScenePath("Pause"), true, std::nullopt, ""},
      {ScenePath("MainMenu"), true, std::nullopt, ""},
      {ScenePath("Pager"), true, std::nullopt, ""},
      {ScenePath("MissionSelect"), true, std::nullopt, ""},
      {"", true, std::nullopt, ""},
      {ScenePath("Hall"), true, "Chapter1", ""},
      // A main scene of chapter 2 and a zoom of chapter 1: chapters are searched in order.
      {ScenePath("Shared"), false, "Chapter1", ""},
      {ScenePath("Cellar"), true, "Chapter2", ""},
      {ScenePath("Lab"), true, "Chapter5", ""},
      // The entry's own path counts, not its reference's.
      {ScenePath("DockBeforeRename"), true, "Chapter2", ""},
      {ScenePath("Dock"), false, std::nullopt, ""},
      {ScenePath("Orphan"), false, std::nullopt, ""},
      {ScenePath("Orphan"), true, std::nullopt,
       "No chapter found for scene path `Assets/Game/Scenes/Orphan.scene`, check if this scene is added to any "
       "chapter."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + (c.mustFindOne ? " (must find one)" : ""));
    // A row with an error goes to the requiring lookup directly, since the lenient one has no
    // error to give.
    if (!c.error.empty()) {
      try {
        RequireChapterForScenePath(s, c.path);
        // Reached only if nothing was thrown. It records a failure without throwing, so the
        // handler below does not run.
        ADD_FAILURE() << "no error";
      } catch (const GameLogicException& error) {
        EXPECT_EQ(std::string(error.what()), c.error);
      }
      continue;
    }
    const Chapter* chapter =
        c.mustFindOne ? RequireChapterForScenePath(s, c.path) : GetChapterForScenePath(s, c.path);
    // A null chapter becomes an empty optional, so "no chapter" and a chapter's name are compared
    // in one step.
    EXPECT_EQ(chapter ? std::optional(chapter->name()) : std::nullopt, c.chapter);
  }
}


// Unlike the chapter lookup, this one does find the pause scene, through the entry in chapter 5.
TEST(GetSceneWithTypeFor, IncludesTheSpecialScenes) {
  SettingsContent content;
  const GameSettings& s = content.settings();
  struct Case {
    std::string path;
    const SceneWithType* entry;
    // Compared only when an entry is found; in the rows with a null entry the value has no effect.
    SceneType type;
  };
  // Loaded through the same content as the settings, so the entries below can be expected by
  // address.
  const auto& chapter1 = content.Load<Chapter>("Assets/Game/Chapters/Chapter1.asset");
  const auto& chapter2 = content.Load<Chapter>("Assets/Game/Chapters/Chapter2.asset");
  const auto& chapter3 = content.Load<Chapter>("Assets/Game/Chapters/Chapter3.asset");
  const auto& chapter5 = content.Load<Chapter>("Assets/Game/Chapters/Chapter5.asset");
  const Case cases[] = {
      // Listed twice in chapter 3: its main scenes come first.
      {ScenePath("Attic"), chapter3.mainScenes[0], SceneType::Regular},
      {ScenePath("Pause"), chapter5.mainScenes[1], SceneType::PauseScreen},
      {ScenePath("Shared"), chapter1.zoomScenes[0], SceneType::Zoom},
      {ScenePath("Cellar"), chapter2.mainScenes[1], SceneType::Cutscene},
      {ScenePath("DockBeforeRename"), chapter2.zoomScenes[0], SceneType::InnerZoom},
      {ScenePath("Orphan"), nullptr, SceneType::Regular},
      {"", nullptr, SceneType::Regular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const SceneWithType* entry = GetSceneWithTypeFor(s, c.path);
    // The address tells apart two entries with the same path, such as the two for the attic in
    // chapter 3.
    EXPECT_EQ(entry, c.entry);
    if (entry) {
      EXPECT_EQ(entry->sceneType, c.type);
    }
  }
}


TEST(GetChapterForItem, IsTheFirstChapterThatListsTheItem) {
  SettingsContent content;
  const GameSettings& s = content.settings();
  // The key is found in the first chapter of the settings and the rope in the second, so the
  // search does not stop at the first chapter.
  EXPECT_EQ(&GetChapterForItem(s, content.Load<Item>("Assets/Game/Items/Key.asset")), s.chapters[0]);
  EXPECT_EQ(&GetChapterForItem(s, content.Load<Item>("Assets/Game/Items/Rope.asset")), s.chapters[1]);
  try {
    GetChapterForItem(s, content.Load<Item>("Assets/Game/Items/Stray.asset"));
    ADD_FAILURE() << "no error";
  } catch (const GameLogicException& error) {
    EXPECT_EQ(std::string(error.what()),
              "Item `stray` is not added to any chapter. Maybe it's not used anywhere? You can select a chapter and "
              "click `Fill Items` to automatically fill with this chapter items.");
  }
}

// The way leads from the item to its chapter and from there to the bundle. The key and the rope
// lie in different chapters but share a bundle, because `Story1` lists both chapters.
TEST(GetItemStoryBundle, IsTheBundleOfTheItemsFirstChapter) {
  SettingsContent content;
  const GameSettings& s = content.settings();
  const auto& story1 = content.Load<StoryBundle>("Assets/Game/Stories/Story1.asset");
  EXPECT_EQ(&GetItemStoryBundle(s, content.Load<Item>("Assets/Game/Items/Key.asset")), &story1);
  EXPECT_EQ(&GetItemStoryBundle(s, content.Load<Item>("Assets/Game/Items/Rope.asset")), &story1);
  // An item without a chapter fails at the first step, so there is no bundle to fall back on.
  EXPECT_THROW(GetItemStoryBundle(s, content.Load<Item>("Assets/Game/Items/Stray.asset")), GameLogicException);
}

TEST(FirstStoryCatalogue, IsTheCatalogueOfTheBundleThatListsTheFirstChapter) {
  SettingsContent content;
  const GameSettings& s = content.settings();
  const auto& story1 = content.Load<StoryBundle>("Assets/Game/Stories/Story1.asset");
  // Without this check the comparison below could pass with null on both sides.
  ASSERT_NE(story1.variables, nullptr);
  EXPECT_EQ(FirstStoryCatalogue(s), story1.variables);
  EXPECT_EQ(FirstStoryCatalogue(content.Load<GameSettings>("Assets/Game/Bare Settings.asset")), nullptr);
  // A first chapter no bundle lists has no catalogue.
  GameSettings unlisted;
  unlisted.chapters = s.chapters;
  unlisted.storyBundles = {&content.Load<StoryBundle>("Assets/Game/Stories/Story2.asset")};
  EXPECT_EQ(FirstStoryCatalogue(unlisted), nullptr);
}

}  // namespace
}  // namespace orvo
