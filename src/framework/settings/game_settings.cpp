#include "framework/settings/game_settings.h"

#include <string>

#include "framework/exceptions.h"
#include "framework/settings/settings_resource.h"
#include "scenes/chapter.h"

namespace orvo {

namespace {

detail::SettingsResource<GameSettings>& Held() {
  static detail::SettingsResource<GameSettings> held(GameSettings::RESOURCE_NAME);
  return held;
}

// Main scenes before zoom scenes, chapter by chapter: the first chapter that lists a scene owns it.
template <class Visit>
const SceneWithType* FindScene(const std::vector<const Chapter*>& chapters, std::string_view scenePath,
                               Visit&& found) {
  for (const Chapter* chapter : chapters) {
    if (!chapter) continue;
    for (const auto* list : {&chapter->mainScenes, &chapter->zoomScenes})
      for (const SceneWithType* entry : *list)
        if (entry && entry->ScenePath() == scenePath) {
          found(*chapter);
          return entry;
        }
  }
  return nullptr;
}

}  // namespace

const GameSettings* GameSettings::Instance() { return Held().Get(); }

const GameSettings& GameSettings::InstanceOrThrow() {
  if (const GameSettings* settings = Instance()) return *settings;
  throw FrameworkException("Resource `" + Held().name() + "` is missing from the built-in resources.");
}

void GameSettings::ResetInstanceForTests() { Held().Reset(); }

const Chapter* GameSettings::GetChapterForScenePath(std::string_view scenePath, bool mustFindOne) const {
  if (scenePath.empty()) return nullptr;
  for (const content::SceneRef* special : {&pagerScene, &mainMenuScene, &pauseScene, &missionSelectScene})
    if (special->ScenePath() == scenePath) return nullptr;
  const Chapter* owner = nullptr;
  FindScene(chapters, scenePath, [&](const Chapter& chapter) { owner = &chapter; });
  if (!owner && mustFindOne)
    throw GameLogicException("No chapter found for scene path `" + std::string(scenePath) +
                             "`, check if this scene is added to any chapter.");
  return owner;
}

const SceneWithType* GameSettings::GetSceneWithTypeFor(std::string_view scenePath) const {
  return FindScene(chapters, scenePath, [](const Chapter&) {});
}

const Chapter& GameSettings::FirstChapter() const {
  if (chapters.empty() || !chapters.front()) throw GameLogicException("`" + name() + "` lists no chapters.");
  return *chapters.front();
}

const Chapter& GameSettings::GetChapterForItem(const Item& item) const {
  for (const Chapter* chapter : chapters)
    if (chapter)
      for (const Item* listed : chapter->items)
        if (listed == &item) return *chapter;
  throw GameLogicException("Item `" + item.name() +
                           "` is not added to any chapter. Maybe it's not used anywhere? You can select a chapter "
                           "and click `Fill Items` to automatically fill with this chapter items.");
}

const std::vector<AReaction*>* GameSettings::GetDefaultReactionsFor(OperationType operationType) const {
  for (const OperationTypeAndReaction* entry : defaultReactions)
    if (entry && entry->operationType == operationType) return &entry->reactions;
  return nullptr;
}

}  // namespace orvo
