/*
 * Runs the mediator in a real engine and context, where adding a settings view component makes the
 * context create its mediator. The first test follows the settings record into the game state
 * service. The second drives the console command for the language and watches its effects in the
 * preferences, the global settings, the reloader and the game event. Resources, global settings
 * and game events are shared by the whole process, so what a test installs there it takes back
 * before it ends.
 */
#include "state/game_settings_mediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/resources.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/game_settings_view.h"
#include "platform/engine/engine.h"
#include "platform/mediation/context.h"
#include "framework/game_events.h"
#include "platform/engine/developer_console.h"
#include "platform/log/log.h"
#include "scenes/game_state_service.h"
#include "state/mock_save_file.h"
#include "state/global_settings.h"
#include "state/preferences_service.h"
#include "state/translation_reloader.h"
#include "support/context_root.h"
#include "support/settings_content.h"

namespace orvo {
namespace {

using test::SettingsContent;

// Whatever a test installs as the built-in resources is gone again afterwards, and so is the
// record the settings class holds from it.
struct ResourcesGuard {
  // Resets on the way in as well, so that a record kept from an earlier test cannot stand in for
  // this test's content.
  ResourcesGuard() { GameSettings::ResetInstanceForTests(); }
  // Both tests declare the guard first, so this runs last, after the engine and the content are
  // destroyed.
  ~ResourcesGuard() {
    content::Resources::Install(nullptr);
    GameSettings::ResetInstanceForTests();
  }
};

TEST(GameSettingsMediator, HandsTheSettingsRecordToTheGameState) {
  ResourcesGuard guard;
  SettingsContent content;
  content::Resources::Install(&content.assets);
  auto state = std::make_shared<GameStateService>(std::make_shared<MockSaveFile>(), GameEvents::current());
  // Null before the view exists, so the pointer found at the end must have arrived through the
  // mediator.
  ASSERT_EQ(state->GameSettings(), nullptr);
  engine::Engine engine;
  test::ContextRoot& root = test::StartContext(engine, [state](mediation::Context& context) {
    context.injectionBinder().Bind<IGameStateService>().ToValue(state);
    context.mediationBinder().Bind<GameSettingsView, GameSettingsMediator>();
  });

  // Made the way a scene file makes it, through its content name.
  const content::TypeEntry* entry = content.registry.Find("GameSettingsView");
  // Asserts instead of expecting, because the lines below dereference the entry.
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->kind, content::TypeKind::Component);
  engine::GameObject& object = engine.scenes().CreateScene("Persistent").CreateObject("Game Settings");
  engine::Component& view = entry->makeComponent(object);
  EXPECT_NE(dynamic_cast<GameSettingsView*>(&view), nullptr);
  EXPECT_EQ(view.TypeName(), "GameSettingsView");

  // Compares addresses: the service must hold the very record of the installed content, not an
  // equal copy.
  EXPECT_EQ(state->GameSettings(), &content.settings());
  engine.DestroyImmediate(root.gameObject());
}

// Counts the reloads asked for.
class CountingReloader : public ITranslationReloader {
 public:
  void ReloadTranslationFile() override { ++reloads; }
  int reloads = 0;
};

TEST(GameSettingsMediator, TheLanguageCommandSwitchesTheLanguageAsTheSettingsScreenDoes) {
  ResourcesGuard guard;
  SettingsContent content;
  content::Resources::Install(&content.assets);
  engine::Engine engine;
  PreferencesService preferences(engine.preferences(), engine.application());
  // Built over locals of this test, so it has to be uninstalled before they are destroyed.
  GlobalSettings::Install(std::make_unique<GlobalSettings>(preferences, content.settings(), engine));
  auto reloader = std::make_shared<CountingReloader>();
  int told = 0;
  // The handler captures a local by reference, so its id is kept to remove it before the test
  // returns.
  const auto id = GameEvents::current().GameLanguageHasBeenChanged.Add([&] { ++told; });
  // No game state service: the record goes to no one, and the mediator still serves.
  test::ContextRoot& root = test::StartContext(engine, [reloader](mediation::Context& context) {
    context.injectionBinder().Bind<ITranslationReloader>().ToValue(reloader);
    context.mediationBinder().Bind<GameSettingsView, GameSettingsMediator>();
  });
  engine.scenes().CreateScene("Persistent").CreateObject("Game Settings").AddComponent<GameSettingsView>();
  engine::DeveloperConsole& console = engine.console();

  const log::CaptureSink sink;
  EXPECT_TRUE(console.Run("Language German"));
  // English is only the fallback here, so reading German proves that the command wrote the
  // preference.
  EXPECT_EQ(preferences.GetLanguage(engine::SystemLanguage::English), engine::SystemLanguage::German);
  EXPECT_EQ(GlobalSettings::Instance().CurrentLanguage(), engine::SystemLanguage::German);
  EXPECT_EQ(reloader->reloads, 1);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(sink.Contains(log::Level::Information, "Language changed from English to German."));

  // The same language again: nothing to reload, no one to tell.
  EXPECT_TRUE(console.Run("Language German"));
  EXPECT_EQ(reloader->reloads, 1);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(sink.Contains(log::Level::Information, "The language is German already."));

  // A language the game does not offer, a name that is none, no name: refused, nothing changes.
  for (const char* line : {"Language Polish", "Language Klingon", "Language"}) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(console.Run(line));
  }
  EXPECT_TRUE(sink.Contains("The game does not offer Polish; it offers English, German, French."));
  EXPECT_EQ(GlobalSettings::Instance().CurrentLanguage(), engine::SystemLanguage::German);
  // Both counts still stand at 1: of the five commands run, only the first changed anything.
  EXPECT_EQ(reloader->reloads, 1);
  EXPECT_EQ(told, 1);

  // The mediator goes first, while the global settings and the console are still there.
  engine.DestroyImmediate(root.gameObject());
  EXPECT_FALSE(console.Has("Language")) << "the command goes with the mediator";
  GameEvents::current().GameLanguageHasBeenChanged.Remove(id);
  GlobalSettings::Install(nullptr);
}

}  // namespace
}  // namespace orvo
