// SaveAll of the game state against writing the same bytes bare, for the sample game's state and
// for a large one (2,000 remembered objects, 500 story variables); and ForceLoadAll of the large
// one, as a program that has read nothing yet loads it.
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/support/file_replace.h"
#include "content/assets.h"
#include "content/type_registry.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "inventory/inventory.h"
#include "inventory/item.h"
#include "platform/log/log.h"
#include "runtime/register_types.h"
#include "scenes/chapter.h"
#include "scenes/game_state_service.h"
#include "scenes/story_service.h"
#include "state/game_stats.h"
#include "state/player_position.h"
#include "state/remembered_ids.h"
#include "state/remembered_states.h"
#include "state/save_file_adapter.h"
#include "state/variable_catalogue.h"
#include "state/variables.h"

namespace orvo {
namespace {

namespace fs = std::filesystem;

// A game state over its settings, its profile in a folder of its own.
class Game {
 public:
  virtual ~Game() = default;
  virtual const GameSettings& settings() const = 0;

  GameStateService& state() { return *service_; }
  const fs::path& folder() const { return folder_; }
  // A program started afresh: a new save manager, story service and game state.
  void StartAgain() {
    service_.reset();
    auto story = std::make_shared<StoryService>();
    story->SetGlobalVariables(settings().globalVariables);
    service_ = std::make_unique<GameStateService>(std::make_shared<SaveFileAdapter>(folder_), GameEvents::current());
    service_->SetStoryService(story);
    service_->SetGameSettings(settings());
    story_ = story;
  }
  // The saved game loaded, its bundle current as the story controller makes it.
  void Load() {
    state().ForceLoadAll();
    story_->SetCurrentStoryBundle(&state().CurrentChapter()->GetStoryBundle(settings().storyBundles));
  }
  // A new game in the first chapter, its bundle current as the story controller makes it.
  void NewGame() {
    state().InitializeEmpty(settings().storyBundles, &settings().FirstChapter(), false);
    story_->SetCurrentStoryBundle(&settings().FirstChapter().GetStoryBundle(settings().storyBundles));
  }

 protected:
  explicit Game(const std::string& name) : folder_(bench::TemporaryFolder() / name) {}

 private:
  fs::path folder_;
  std::shared_ptr<StoryService> story_;
  std::unique_ptr<GameStateService> service_;
};

// The sample game, as its golden save leaves it: the lamp burnt out, two variables set, the key
// taken into the hall.
class Sample final : public Game {
 public:
  Sample() : Game("sample"), assets_(fs::path(ORVO_SOURCE_DIR) / "content/demo", Registered(registry_)) {
    settings_ = assets_.Load<GameSettings>("Assets/Resources/Game Settings.asset");
    StartAgain();
    NewGame();
    GameStateService& s = state();
    s.RememberedStates().Store(RememberLocation{"Room", "Lamp1", "Animator"},
                               R"({"parameterData":"","layerWeightData":"","stateData":"229007615,1|"})");
    s.CurrentStoryVariables().SetState("story", "chestOpened", true);
    s.GlobalVariables().SetState("game", "noteRead", true);
    s.Inventory().AddItem("key");
    s.PlayerPosition().SavePlayerPos("Assets/Demo/Scenes/Hall.scene", {-14, -3.6f, 0});
    s.GameStats().UpdateChapterPlayTime(s.CurrentChapter(), 23.5f);
  }
  const GameSettings& settings() const override { return *settings_; }

 private:
  static content::TypeRegistry& Registered(content::TypeRegistry& registry) {
    RegisterAllTypes(registry);
    return registry;
  }
  content::TypeRegistry registry_;
  content::Assets assets_;
  const GameSettings* settings_ = nullptr;
};

// One chapter of a story whose catalogue has 500 variables, every one set away from its default,
// and 2,000 remembered objects in 40 scenes.
class Large final : public Game {
 public:
  static constexpr int kRemembered = 2000;
  static constexpr int kVariables = 500;

  Large() : Game("large") {
    for (int c = 0; c < 10; ++c) {
      Category& category = catalogue_.globalCategory.childCategories.emplace_back("chapter" + std::to_string(c));
      for (int v = 0; v < kVariables / 10; ++v) category.conditions.emplace_back("switch" + std::to_string(v), v % 2 == 0);
    }
    globals_.globalCategory.conditions.emplace_back("tutorialSeen", false);
    for (const char* id : {"key", "apple"}) items_.emplace_back(std::make_unique<Item>())->id = id;
    for (const auto& item : items_) chapter_.items.push_back(item.get());
    for (int r = 0; r < 40; ++r) scenes_.emplace_back().scenePath = fmt::format("Assets/Big/Scenes/Room{}.scene", r);
    for (const SceneWithType& scene : scenes_) chapter_.mainScenes.push_back(&scene);
    bundle_.variables = &catalogue_;
    bundle_.chapters = {&chapter_};
    settings_.chapters = {&chapter_};
    settings_.storyBundles = {&bundle_};
    settings_.globalVariables = &globals_;
    StartAgain();
    NewGame();
    GameStateService& s = state();
    for (const Category& category : catalogue_.globalCategory.childCategories)
      for (const Variable& variable : category.conditions)
        s.CurrentStoryVariables().SetState(category.id, variable.id, !variable.defaultState);
    for (int i = 0; i < kRemembered; ++i)
      s.RememberedStates().Store(
          RememberLocation{fmt::format("Room{}", i % 40), fmt::format("Object {}", i), i % 2 ? "SceneObject" : "Sprite"},
          i % 2 ? fmt::format("1;{};{:.2f}|{:.2f}|0;x", i % 2, i * 0.75, -i * 0.5) : "1");
    for (int i = 0; i < 40; ++i) s.RememberedIds().Add(fmt::format("operation-{}", i));
    s.Inventory().AddItem("key");
    s.Inventory().AddItem("apple");
    s.PlayerPosition().SavePlayerPos("Assets/Big/Scenes/Room7.scene", {1.5f, -2.25f, 0});
  }
  const GameSettings& settings() const override { return settings_; }

 private:
  AllLevelsVariables catalogue_;
  AllLevelsVariables globals_;
  std::vector<std::unique_ptr<Item>> items_;
  std::deque<SceneWithType> scenes_;
  Chapter chapter_;
  StoryBundle bundle_;
  GameSettings settings_;
};

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void MeasureSaveAll(benchmark::State& state, Game& game) {
  game.state().SaveAll();
  const std::size_t bytes = Read(game.folder() / "profile1").size();
  for (auto _ : state) game.state().SaveAll();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["profile_bytes"] = static_cast<double>(bytes);
}

// The least a durable replace of a file can do with the very bytes SaveAll wrote.
void MeasureBareWrite(benchmark::State& state, Game& game) {
  game.state().SaveAll();
  const std::string bytes = Read(game.folder() / "profile1");
  for (auto _ : state) {
    if (!bench::BareReplace(game.folder() / "bare", bytes, true)) {
      state.SkipWithError("bare write failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

Sample& TheSample() {
  log::SetConsole(log::ConsoleMode::Off);
  static Sample sample;
  return sample;
}
Large& TheLarge() {
  log::SetConsole(log::ConsoleMode::Off);
  static Large large;
  return large;
}

void BM_SaveAll_Sample(benchmark::State& state) { MeasureSaveAll(state, TheSample()); }
void BM_BareWrite_Sample(benchmark::State& state) { MeasureBareWrite(state, TheSample()); }
void BM_SaveAll_Large(benchmark::State& state) { MeasureSaveAll(state, TheLarge()); }
void BM_BareWrite_Large(benchmark::State& state) { MeasureBareWrite(state, TheLarge()); }

// The part of a large save that is the parts' own texts.
void BM_SerializeParts_Large(benchmark::State& state) {
  GameStateService& s = TheLarge().state();
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.RememberedStates().Serialize());
    benchmark::DoNotOptimize(s.CurrentStoryVariables().Serialize());
  }
}

void BM_ForceLoadAll_Large(benchmark::State& state) {
  Large& large = TheLarge();
  large.state().SaveAll();
  for (auto _ : state) {
    state.PauseTiming();
    large.StartAgain();
    state.ResumeTiming();
    large.Load();
  }
  if (large.state().RememberedStates().size() != Large::kRemembered + 0u) state.SkipWithError("not all was loaded");
}

BENCHMARK(BM_SaveAll_Sample)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareWrite_Sample)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveAll_Large)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareWrite_Large)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SerializeParts_Large)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ForceLoadAll_Large)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvo
