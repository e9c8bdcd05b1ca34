#pragma once
// A game that talks: the fixture folder tests/fixtures/dialogue started as the runner starts a
// game. Its persistent scene holds the conversation manager (windows from Window.template, and
// Large Window.template, whose label cuts what does not fit: 600 x 90 pixels of 36-pixel text),
// the darkening layer and a speech-bubble display; its room (Room.scene) a camera rig following
// the player's pivot, two camera points (Well, Tree), the keeper (three one-page lines: the first
// moving the camera to the well with a voice-over, the second after half a second at the tree,
// the third in the large window, the camera back on the player at the end), Mira (one long line
// with a voice-over that outlives its pages) and a sign that prints a bubble. Yard.scene has a
// rig but no player pivot, Cellar.scene no rig. Frames are 0.05 s long.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/sfx_manager_orvo.h"
#include "content/audio_records.h"
#include "content/scene_loader.h"
#include "dialogue/character.h"
#include "dialogue/conversation_manager_view.h"
#include "dialogue/conversation_window.h"
#include "dialogue/conversation_window_view.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/scene.h"
#include "runtime/game_session.h"
#include "scenes/scene_controller.h"

namespace orvo::test {

inline constexpr float kDialogueStep = 0.05f;

class DialogueGame {
 public:
  DialogueGame() : session_(Options()) {
    GameSettings::ResetInstanceForTests();
    const auto first = session_.Start();
    Tick(2);
    if (!first->succeeded() || !SceneController::Instance() || !ConversationManagerView::current())
      throw std::runtime_error("the fixture's persistent scene did not start: " + first->error());
    GameEvents& events = GameEvents::current();
    started_ = events.ConversationStarted.Add([this](const std::string& d) { happened.push_back("started " + d); });
    finished_ = events.ConversationFinished.Add([this](const std::string& d) { happened.push_back("finished " + d); });
  }
  ~DialogueGame() {
    GameEvents& events = GameEvents::current();
    events.ConversationStarted.Remove(started_);
    events.ConversationFinished.Remove(finished_);
    GameSettings::ResetInstanceForTests();
  }
  DialogueGame(const DialogueGame&) = delete;
  DialogueGame& operator=(const DialogueGame&) = delete;

  engine::Engine& engine() { return session_.engine(); }
  content::Assets& assets() { return session_.assets(); }
  SceneController& controller() { return *SceneController::Instance(); }
  ConversationManagerView& manager() { return *ConversationManagerView::current(); }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine().Tick(kDialogueStep);
  }
  void Wait(float seconds) { Tick(static_cast<int>(seconds / kDialogueStep + 0.5f)); }
  void RunUntil(const std::function<bool()>& done, int limit = 400) {
    for (int i = 0; i < limit && !done(); ++i) Tick();
    ASSERT_TRUE(done()) << "gave up after " << limit << " frames";
  }
  void Open(const std::string& name, SceneType type) {
    const std::string path = "Assets/Game/Scenes/" + name + ".scene";
    controller().OpenScene(path, type, false);
    RunUntil([&] { return controller().IsOpened(path) && !controller().isFading; });
  }

  engine::GameObject& Object(const std::string& scene, const std::string& path) {
    engine::Scene* loaded = engine().scenes().GetSceneByPath("Assets/Game/Scenes/" + scene + ".scene");
    engine::GameObject* object = loaded ? loaded->Find(path) : nullptr;
    if (!object) throw std::logic_error(scene + " has no " + path);
    return *object;
  }
  void ClickObject(const std::string& scene, const std::string& path) { engine().input().ClickObject(Object(scene, path)); }
  // Where a player clicks a shown window: anywhere, its click panel covers the screen.
  void ClickWindow() { engine().input().Click({960, 540}); }

  // The page on screen: the text of the top window when it is shown, else empty.
  std::string ShownPage() {
    if (manager().WindowToDisplayObjects.empty()) return {};
    const ConversationWindowView* view = manager().WindowToDisplayObjects.back()->View();
    const engine::RichText* text = view ? view->text.Get() : nullptr;
    return text && text->enabled() ? text->text : std::string();
  }
  // The conversation windows of the loaded scenes, shown or not (the manager's measuring copies
  // are gone at once; the test's own is not counted).
  std::size_t WindowCount() {
    std::size_t count = 0;
    for (engine::Scene* scene : engine().scenes().loadedScenes())
      for (const ConversationWindowView* view : scene->FindComponents<ConversationWindowView>())
        if (!view->gameObject().destroying() && &view->gameObject() != measure_.Get()) ++count;
    return count;
  }
  // The text all shows in the large window's label, measured in a copy of the test's own.
  bool FitsLargeWindow(const std::string& text) {
    if (!measure_) {
      auto& loader = dynamic_cast<content::SceneLoader&>(*engine().scenes().builder());
      measure_ = engine::Handle<engine::GameObject>(&loader.Instantiate(
          manager().conversationWindowLargeTemplate, *manager().gameObject().scene()));
    }
    engine::RichText& label = *measure_->GetComponentInChildren<engine::RichText>(true);
    label.text = text;
    return !label.isTextTruncated();
  }

  template <class T>
  T& Record(const std::string& path) {
    T* record = assets().Load<T>(path);
    if (!record) throw std::logic_error("no record at " + path);
    return *record;
  }
  const content::SFXObject& Voice() { return Record<content::SFXObject>("Assets/Game/Audio/Voice.asset"); }
  const content::SFXObject& Click() { return Record<content::SFXObject>("Assets/Game/Audio/Click.asset"); }
  bool Playing(const content::SFXObject& sound) { return !SFXManagerOrvo::Main().GetAudioSourceFor(&sound).empty(); }

  // A line of a character of the fixture ("Keeper", "Mira").
  std::unique_ptr<ConversationWindow> Line(const std::string& label, const std::string& character) {
    auto line = std::make_unique<ConversationWindow>();
    line->conversationText = label;
    line->character = &Record<Character>("Assets/Game/Characters/" + character + ".asset");
    return line;
  }

  // The conversation events, in order: "started <description>", "finished <description>".
  std::vector<std::string> happened;

 private:
  static SessionOptions Options() {
    SessionOptions options;
    options.contentRoot = std::filesystem::path(ORVO_FIXTURES) / "dialogue";
    return options;
  }

  GameSession session_;
  engine::Handle<engine::GameObject> measure_;
  HandlerId started_{};
  HandlerId finished_{};
};

}  // namespace orvo::test
