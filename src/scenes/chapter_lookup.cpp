/*
 * Answers which chapter, scene entry or story bundle a scene path or item belongs to, by linear
 * search through the settings. Scene queries rest on FindChapterScene, and those that treat menu
 * scenes as outside the story ask BelongsToNoChapter first. Item queries compare addresses instead
 * of ids, and GetItemStoryBundle feeds the chapter it finds into Chapter::GetStoryBundle.
 */
#include "scenes/chapter_lookup.h"

#include <string>

#include "framework/exceptions.h"
#include "framework/settings/game_settings.h"
#include "scenes/chapter.h"

namespace orvo {

ChapterScene FindChapterScene(const GameSettings& settings, std::string_view scenePath) {
  // Returning from the innermost loop makes the first match final: a path among the first
  // chapter's zoom scenes beats the same path among the second chapter's main scenes.
  for (const Chapter* chapter : settings.chapters) {
    if (!chapter) continue;
    for (const auto* list : {&chapter->mainScenes, &chapter->zoomScenes})
      for (const SceneWithType* entry : *list)
        if (entry && entry->ScenePath() == scenePath) return {chapter, entry};
  }
  return {};
}

namespace {

// Callers ask this ahead of the chapter search, so a special scene gives no chapter even if a
// chapter lists it.
bool BelongsToNoChapter(const GameSettings& settings, std::string_view scenePath) {
  if (scenePath.empty()) return true;
  for (const content::SceneRef* special :
       {&settings.pagerScene, &settings.mainMenuScene, &settings.pauseScene, &settings.missionSelectScene})
    if (special->ScenePath() == scenePath) return true;
  return false;
}

}  // namespace

const Chapter* GetChapterForScenePath(const GameSettings& settings, std::string_view scenePath) {
  if (BelongsToNoChapter(settings, scenePath)) return nullptr;
  return FindChapterScene(settings, scenePath).chapter;
}

const Chapter* RequireChapterForScenePath(const GameSettings& settings, std::string_view scenePath) {
  // Null means the scene is outside the story by rule; an unlisted scene goes on to
  // ChapterOfScene, which throws.
  if (BelongsToNoChapter(settings, scenePath)) return nullptr;
  return &ChapterOfScene(settings, scenePath);
}

const Chapter& ChapterOfScene(const GameSettings& settings, std::string_view scenePath) {
  if (const Chapter* owner = FindChapterScene(settings, scenePath).chapter) return *owner;
  throw GameLogicException("No chapter found for scene path `" + std::string(scenePath) +
                           "`, check if this scene is added to any chapter.");
}

const SceneWithType* GetSceneWithTypeFor(const GameSettings& settings, std::string_view scenePath) {
  return FindChapterScene(settings, scenePath).entry;
}

bool UsesContentBundles(const GameSettings& settings, std::string_view scenePath) {
  const Chapter* chapter = GetChapterForScenePath(settings, scenePath);
  // A null chapter gives false, so special and unlisted scenes count as not using bundles.
  return chapter && chapter->usesContentBundles;
}

const Chapter& GetChapterForItem(const GameSettings& settings, const Item& item) {
  for (const Chapter* chapter : settings.chapters)
    if (chapter)
      for (const Item* listed : chapter->items)
        if (listed == &item) return *chapter;
  throw GameLogicException("Item `" + item.name() +
                           "` is not added to any chapter. Maybe it's not used anywhere? You can select a chapter "
                           "and click `Fill Items` to automatically fill with this chapter items.");
}

const StoryBundle& GetItemStoryBundle(const GameSettings& settings, const Item& item) {
  return GetChapterForItem(settings, item).GetStoryBundle(settings.storyBundles);
}

const AllLevelsVariables* FirstStoryCatalogue(const GameSettings& settings) {
  // A null first row ends the search; the next chapter is not tried in its place.
  if (settings.chapters.empty() || !settings.chapters.front()) return nullptr;
  // The first bundle holding the chapter wins, without the error GetStoryBundle raises for
  // several. Its variables may themselves be null.
  for (const StoryBundle* bundle : settings.storyBundles)
    if (bundle)
      for (const Chapter* chapter : bundle->chapters)
        if (chapter == settings.chapters.front()) return bundle->variables;
  return nullptr;
}

}  // namespace orvo
