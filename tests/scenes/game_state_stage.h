#pragma once
// The game's game state service over the records of a content folder, without an engine: the
// settings' chapters and story bundles, a story service that holds the global catalogue, and a
// stand-in for the story controller that makes a chapter's story bundle current whenever the
// state starts, loads or enters it. The profile lies in the given files, so a second stage over
// the same files is the program started again.
//
// The story fixture (tests/fixtures/story): chapters Prologue and Chapter1 in the bundle "Main"
// (story variable main.doorOpen, default false), Chapter2 in "Sequel" (sequel.bridgeUp, default
// true); global variable global.tutorialSeen (default false); a scene per chapter (Dock, Hall,
// Tower).
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/assets.h"
#include "content/type_registry.h"
#include "framework/event_list.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "platform/savefile/file_layer.h"
#include "platform/savefile/memory_file_layer.h"
#include "runtime/register_types.h"
#include "scenes/chapter.h"
#include "scenes/game_state_service.h"
#include "scenes/story_service.h"
#include "state/save_file_adapter.h"

namespace orvo::scenes_test {

inline std::filesystem::path StoryFixture() { return std::filesystem::path(ORVO_FIXTURES) / "story"; }
inline std::filesystem::path DemoContent() { return std::filesystem::path(ORVO_SOURCE_DIR) / "content/demo"; }
inline std::string StoryScene(const std::string& name) { return "Assets/Game/Scenes/" + name + ".scene"; }

class StateStage {
 public:
  // The profile in `folder` of `files`; the service is made at once.
  explicit StateStage(savefile::IFileLayer& files, const std::filesystem::path& content = StoryFixture(),
                      const std::filesystem::path& folder = {})
      : adapter(std::make_shared<SaveFileAdapter>(folder, files)),
        story(std::make_shared<StoryService>()),
        files_(files),
        folder_(folder),
        assets_(content, Registered(registry_)) {
    settings_ = assets_.Load<GameSettings>("Assets/Resources/Game Settings.asset");
    if (!settings_) throw std::logic_error("no settings in " + content.string());
    MakeService();
    GameEvents& events = GameEvents::current();
    initialized_ = events.ChapterInitialized.Add([this](const Chapter* chapter) { MakeCurrent(chapter); });
    changed_ = events.ChapterChanged.Add([this](const Chapter*, const Chapter* chapter) { MakeCurrent(chapter); });
  }
  ~StateStage() {
    GameEvents::current().ChapterInitialized.Remove(initialized_);
    GameEvents::current().ChapterChanged.Remove(changed_);
  }
  // A program started afresh over the same files and records: a new save manager, story service
  // and game state service, nothing loaded.
  void StartAgain() {
    service.reset();
    adapter = std::make_shared<SaveFileAdapter>(folder_, files_);
    story = std::make_shared<StoryService>();
    MakeService();
  }
  StateStage(const StateStage&) = delete;
  StateStage& operator=(const StateStage&) = delete;

  std::shared_ptr<SaveFileAdapter> adapter;
  std::shared_ptr<StoryService> story;
  std::unique_ptr<GameStateService> service;

  GameStateService& state() { return *service; }
  const GameSettings& settings() const { return *settings_; }
  const Chapter& chapter(const std::string& name) const {
    for (const Chapter* chapter : settings_->chapters)
      if (chapter && chapter->name() == name) return *chapter;
    throw std::logic_error("no chapter " + name);
  }
  // A new game in the chapter, as the start screen starts one.
  void NewGame(const std::string& chapterName = "", bool forceClearGlobal = false) {
    service->InitializeEmpty(settings_->storyBundles,
                             chapterName.empty() ? &settings_->FirstChapter() : &chapter(chapterName), forceClearGlobal);
  }

 private:
  static content::TypeRegistry& Registered(content::TypeRegistry& registry) {
    RegisterAllTypes(registry);
    return registry;
  }
  void MakeService() {
    story->SetGlobalVariables(settings_->globalVariables);
    service = std::make_unique<GameStateService>(adapter, GameEvents::current());
    service->SetStoryService(story);
    service->SetGameSettings(*settings_);
  }
  void MakeCurrent(const Chapter* chapter) {
    if (chapter) story->SetCurrentStoryBundle(&chapter->GetStoryBundle(settings_->storyBundles));
  }

  savefile::IFileLayer& files_;
  std::filesystem::path folder_;
  content::TypeRegistry registry_;
  content::Assets assets_;
  const GameSettings* settings_ = nullptr;
  HandlerId initialized_{};
  HandlerId changed_{};
};

}  // namespace orvo::scenes_test
