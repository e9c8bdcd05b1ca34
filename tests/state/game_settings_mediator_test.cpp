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
#include "support/context_root.h"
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

TEST(GameSettingsMediator, HandsTheSettingsRecordToTheGameState) {
  ResourcesGuard guard;
  SettingsContent content;
  content::Resources::Install(&content.assets);
  auto state = std::make_shared<RecordingGameState>();
  engine::Engine engine;
  test::ContextRoot& root = test::StartContext(engine, [state](mediation::Context& context) {
    context.injectionBinder().Bind<IGameStateService>().ToValue(state);
    context.mediationBinder().Bind<GameSettingsView, GameSettingsMediator>();
  });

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
