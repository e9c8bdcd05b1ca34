#pragma once
// Where a scene or an item stands in the story that the settings' chapters tell. One rule finds a
// scene: chapters in story order, each one's main scenes before its zoom scenes; the first entry
// whose path equals the scene's path wins.
#include <string_view>

namespace orvo {

class AllLevelsVariables;
class Chapter;
class GameSettings;
class Item;
class SceneWithType;
class StoryBundle;

// The chapter that lists a scene and its entry there; both null when no chapter lists it.
struct ChapterScene {
  const Chapter* chapter = nullptr;
  const SceneWithType* entry = nullptr;
};
ChapterScene FindChapterScene(const GameSettings& settings, std::string_view scenePath);

// The chapter of a scene for the story: an empty path and the pager, main menu, pause and
// mission-select scenes belong to no chapter, and neither does a scene no chapter lists: null.
const Chapter* GetChapterForScenePath(const GameSettings& settings, std::string_view scenePath);
// The same, for a caller to whom a scene no chapter lists is a fault: that is a GameLogicException
// "No chapter found for scene path `<path>`, check if this scene is added to any chapter."; only the
// scenes that belong to no chapter by rule give null.
const Chapter* RequireChapterForScenePath(const GameSettings& settings, std::string_view scenePath);
// The chapter that lists the scene, by the one rule alone (no scene belongs to none by rule); the
// GameLogicException above when none does.
const Chapter& ChapterOfScene(const GameSettings& settings, std::string_view scenePath);
// The entry that lists the scene (special scenes included); null when none.
const SceneWithType* GetSceneWithTypeFor(const GameSettings& settings, std::string_view scenePath);
// The scene is downloaded from the content bundles: its chapter (as GetChapterForScenePath tells
// it) uses them.
bool UsesContentBundles(const GameSettings& settings, std::string_view scenePath);
// The first chapter whose items hold this very item; a GameLogicException when none does.
const Chapter& GetChapterForItem(const GameSettings& settings, const Item& item);
// The story bundle of the first chapter whose items hold this very item; GetChapterForItem's and
// Chapter::GetStoryBundle's errors pass through.
const StoryBundle& GetItemStoryBundle(const GameSettings& settings, const Item& item);
// The variable catalogue of the first story bundle that lists the chapter a new game starts in;
// null when the settings name no such chapter or bundle.
const AllLevelsVariables* FirstStoryCatalogue(const GameSettings& settings);

}  // namespace orvo
