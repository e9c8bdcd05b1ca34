/*
 * Turns scene openings into chapter changes and frame time into play time. OnSceneOpened picks a
 * chapter and hands it to SetCurrentChapter, which goes through Start until the game has started
 * and raises ChapterChanged afterwards. The inventory, the statistics and the console commands
 * share the chapter adapter or the current chapter held here.
 */
#include "scenes/session_story.h"

#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace orvo {

SessionStory::SessionStory(const GameSettings& settings, engine::Engine& engine, GameEvents& gameEvents)
    : settings_(settings),
      engine_(engine),
      gameEvents_(gameEvents),
      inventory_(INVENTORY_CAPACITY, chapters_, gameEvents),
      gameStats_(chapters_, gameEvents),
      consoleCommands_(engine.console(), inventory_, [this] { return currentChapter_; }) {
  // Both callbacks capture this, so the destructor has to take them off again with the ids kept
  // here.
  sceneOpened_ = gameEvents_.AfterSceneOpen.Add(
      [this](const std::string& scenePath, SceneType sceneType) { OnSceneOpened(scenePath, sceneType); });
  frameHook_ = engine_.AddFrameHook(engine::FramePhase::LateUpdate, [this](const engine::Time& time) {
    if (currentChapter_) gameStats_.UpdateChapterPlayTime(currentChapter_, time.deltaTime);
  });
}

SessionStory::~SessionStory() {
  engine_.RemoveFrameHook(frameHook_);
  gameEvents_.AfterSceneOpen.Remove(sceneOpened_);
}

void SessionStory::SetCurrentChapter(const Chapter* chapter) {
  if (!started_) {
    if (chapter) Start(*chapter);
    return;
  }
  if (chapter == currentChapter_) return;
  const Chapter* previous = currentChapter_;
  // Stored before the event goes out, so a handler that asks CurrentChapter() already gets the new
  // chapter.
  currentChapter_ = chapter;
  gameEvents_.ChapterChangedEvent(previous, chapter);
}

void SessionStory::OnSceneOpened(const std::string& scenePath, SceneType sceneType) {
  if (sceneType == SceneType::MainMenu) {
    // The menu leaves started_ set: going back to a regular scene then raises
    // ChapterChanged(nullptr, chapter), not a second ChapterInitialized.
    SetCurrentChapter(nullptr);
    return;
  }
  if (sceneType != SceneType::Regular) return;
  const Chapter* found = nullptr;
  for (const Chapter* chapter : settings_.chapters)
    if (chapter)
      for (const SceneWithType* entry : chapter->mainScenes)
        if (entry && entry->ScenePath() == scenePath) found = chapter;
  if (!found) {
    // Reported, not thrown: the scene controller is still accepting the scene.
    log::Error("Will not change to null chapter. Scene `" + scenePath + "` is not added to any chapter?");
    return;
  }
  SetCurrentChapter(found);
}

void SessionStory::Start(const Chapter& chapter) {
  // Set ahead of the events below, so a handler that calls SetCurrentChapter takes the change path
  // and does not start the game again.
  started_ = true;
  currentChapter_ = &chapter;
  inventory_.InitializeEmpty();
  if (gameStats_.entries().empty()) gameStats_.Clear();
  gameEvents_.ChapterInitializedEvent(&chapter);
}

}  // namespace orvo
