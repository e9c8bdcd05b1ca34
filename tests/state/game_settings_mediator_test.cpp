#include "state/game_settings_mediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/resources.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/game_settings_view.h"
#include "platform/engine/engine.h"
#include "platform/mediation/context.h"
#include "state/game_state_service.h"
#include "support/settings_content.h"

namespace orvo {
namespace {

using test::SettingsContent;

// Whatever a test installs as the built-in resources is gone again afterwards, and so is the
// record the settings class holds from it.
struct ResourcesGuard {
  ResourcesGuard() { GameSettings::ResetInstanceForTests(); }
  ~ResourcesGuard() {
    content::Resources::Install(nullptr);
    GameSettings::ResetInstanceForTests();
  }
};

// Remembers the record it was handed.
class RecordingGameState : public IGameStateService {
 public:
  void SetGameSettings(const GameSettings& settings) override { given.push_back(&settings); }
  bool IsAnyGameSaved() override { return false; }
  std::vector<const GameSettings*> given;
};

class SettingsTestContext : public mediation::Context {
 public:
  SettingsTestContext(engine::Component& view, std::shared_ptr<RecordingGameState> state)
      : Context(view), state_(std::move(state)) {}

 protected:
  void MapBindings() override {
    injectionBinder().Bind<IGameStateService>().ToValue(state_);
    mediationBinder().Bind<GameSettingsView, GameSettingsMediator>();
  }

 private:
  std::shared_ptr<RecordingGameState> state_;
};

class ContextView : public mediation::View {
 public:
  using View::View;
  std::unique_ptr<SettingsTestContext> context;

 protected:
  void OnDestroy() override { context.reset(); }
};

TEST(GameSettingsMediator, HandsTheSettingsRecordToTheGameState) {
  ResourcesGuard guard;
  SettingsContent content;
  content::Resources::Install(&content.assets);
  auto state = std::make_shared<RecordingGameState>();
  engine::Engine engine;
  auto& root = engine.scenes().keepAliveScene().CreateObject("Root").AddComponent<ContextView>();
  root.context = std::make_unique<SettingsTestContext>(root, state);
  root.context->Start();

  // Made the way a scene file makes it, through its content name.
  const content::TypeEntry* entry = content.registry.Find("GameSettingsView");
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->kind, content::TypeKind::Component);
  engine::GameObject& object = engine.scenes().CreateScene("Persistent").CreateObject("Game Settings");
  engine::Component& view = entry->makeComponent(object);
  EXPECT_NE(dynamic_cast<GameSettingsView*>(&view), nullptr);
  EXPECT_EQ(view.TypeName(), "GameSettingsView");

  EXPECT_EQ(state->given, std::vector<const GameSettings*>{&content.settings()});
  engine.DestroyImmediate(root.gameObject());
}

}  // namespace
}  // namespace orvo
