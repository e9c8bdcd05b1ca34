// The story's moving parts at their sizes in a game: moving into a chapter of another story
// bundle in a running game whose two bundles have catalogues of 500 story variables each (the
// inventory empties, the statistics count the chapter, the story variables start afresh and the
// bundle change is announced), and the save texts of an inventory of 8 items and of the statistics
// of 50 chapters, written and read back.
#include <benchmark/benchmark.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/assets.h"
#include "content/type_registry.h"
#include "framework/framework_root.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "inventory/inventory.h"
#include "inventory/item.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "runtime/game_session.h"
#include "runtime/register_types.h"
#include "scenes/chapter.h"
#include "scenes/story_chapters.h"
#include "scenes/story_service.h"
#include "state/game_state_service.h"
#include "state/game_stats.h"
#include "state/variable_catalogue.h"
#include "state/variables.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCategories = 10;
constexpr int kVariablesPerCategory = 50;  // 500 in all
constexpr int kItems = 8;
constexpr int kChapters = 50;

// The stream is a temporary, so the file is flushed and closed by the end of the statement, before
// a later step reads it.
void Write(const fs::path& file, std::string_view text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Builds the catalogue object as JSON text that is a file value on its own or can be set inside
// another object. The story name prefixes the category ids, so "main" gives main0 to main9 and
// "sequel" gives sequel0 to sequel9, and the bundles share no category id.
std::string Catalogue(const std::string& story) {
  std::string categories;
  for (int c = 0; c < kCategories; ++c) {
    std::string variables;
    // The ids var0 to var49 repeat in each category, so a variable is told apart only by its
    // category id and its own id together.
    for (int v = 0; v < kVariablesPerCategory; ++v)
      variables += (v ? ", " : "") + std::string(R"({"id": "var)") + std::to_string(v) + R"(", "defaultState": false})";
    categories += (c ? ", " : "") + std::string(R"({"id": ")") + story + std::to_string(c) + R"(", "conditions": [)" +
                  variables + "]}";
  }
  return R"({"type": "AllLevelsVariables", "globalCategory": {"id": ")" + story + R"(", "childCategories": [)" +
         categories + "]}}";
}

// Two chapters, each the one chapter of its story bundle, and a persistent scene with the story
// controller.
void WriteStoryGame(const fs::path& root) {
  // One string serves the first scene, the settings and the scene file written last, so the three
  // can't drift apart.
  const std::string persistent = "Assets/Bench/Scenes/Persistent.scene";
  Write(root / "game.json", R"({"name": "Story bench", "firstScene": ")" + persistent + R"("})");
  Write(root / "Assets/Resources/Framework Settings.asset", R"({"type": "FrameworkSettings"})");
  // The order of the chapters matters: MeasureMoves takes chapters[0] as A and chapters[1] as B.
  // The global catalogue written here has 500 variables of its own, beside the 500 of each bundle.
  Write(
      root / "Assets/Resources/Game Settings.asset",
      R"({"type": "GameSettings", "chapters": [{"asset": "Assets/Bench/A.asset"}, {"asset": "Assets/Bench/B.asset"}],)"
      R"( "storyBundles": [{"asset": "Assets/Bench/Main.asset"}, {"asset": "Assets/Bench/Sequel.asset"}],)"
      R"( "globalVariables": )" + Catalogue("global") + ","
      R"( "persistentScene": {"scene": ")" +
          persistent +
          R"("}, "gamePath": "Assets/Bench/",)"
          R"( "gameSpecificComponent": {"template": "Assets/Bench/Root.template"}})");
  Write(root / "Assets/Bench/Root.template",
        R"({"object": {"name": "Game Root", "components": [{"type": "Part1FrameworkRoot"}]}})");
  // The loop variable is a std::string rather than a character pointer so that the + below joins
  // text.
  for (const std::string name : {"A", "B"}) {
    const std::string scene = "Assets/Bench/Scenes/" + name + ".scene";
    Write(root / scene, R"({"objects": [{"name": "Regular Scene Common Objects", "components": [)"
                        R"({"type": "SceneCommonObjectsView", "sceneType": "Regular"}]}]})");
    // Item ids carry the chapter's name, A-item0 to A-item7 and B-item0 to B-item7, so no id
    // occurs in both chapters.
    std::string items;
    for (int i = 0; i < kItems; ++i)
      items +=
          (i ? ", " : "") + std::string(R"({"type": "Item", "id": ")") + name + "-item" + std::to_string(i) + R"("})";
    Write(root / ("Assets/Bench/" + name + ".asset"), R"({"type": "Chapter", "nameLabel": "chapter.)" + name +
                                                          R"(", "mainScenes": [{"type": "SceneWithType", )"
                                                          R"("sceneReference": {"scene": ")" +
                                                          scene + R"("}}], "items": [)" + items + "]}");
  }
  // A belongs to Main alone and B to Sequel alone, so going from either chapter to the other
  // crosses bundles. The count check in MeasureMoves rests on this.
  Write(root / "Assets/Bench/Main.asset", R"({"type": "StoryBundle", "variables": )" + Catalogue("main") +
                                              R"(, "chapters": [{"asset": "Assets/Bench/A.asset"}]})");
  Write(root / "Assets/Bench/Sequel.asset", R"({"type": "StoryBundle", "variables": )" + Catalogue("sequel") +
                                                R"(, "chapters": [{"asset": "Assets/Bench/B.asset"}]})");
  Write(root / persistent, R"({"objects": [{"name": "Persistent Scene Common Objects", "components": [)"
                           R"({"type": "SceneCommonObjectsView", "sceneType": "Persistent"}], "children": [)"
                           R"({"name": "Specific Game Starter", "components": [{"type": "SpecificGameStarter"}]},)"
                           R"({"name": "Story Controller", "components": [{"type": "StoryControllerView"}]}]}]})");
}

// Returns the binder of the first framework root in the keep-alive scene that has a context, or
// null if there is none. The binder belongs to that context, so the pointer is for use only while
// the session runs.
orvo::mediation::Injector* Services(orvo::engine::Engine& engine) {
  for (orvo::FrameworkRoot* root : engine.scenes().keepAliveScene().FindComponents<orvo::FrameworkRoot>())
    if (root->context()) return &root->context()->injectionBinder();
  return nullptr;
}

// Sets every variable of the catalogue away from its default.
void SetEveryVariable(orvo::Variables& variables) {
  // The catalogue is asked for on every call, since the caller keeps one Variables object across
  // bundle changes. It must not be null here. The loops go one level below the global category,
  // which is where Catalogue puts all its variables: 10 categories of 50 make 500 SetState calls.
  const orvo::AllLevelsVariables& catalogue = *variables.allVariables();
  for (const orvo::Category& category : catalogue.globalCategory.childCategories)
    for (const orvo::Variable& variable : category.conditions) variables.SetState(category.id, variable.id, true);
}

// Starts the game in A, then moves from one chapter to the other once per iteration.
void MeasureMoves(benchmark::State& state, bool everyVariableSet) {
  // Declared outside the block that holds the session, so the content folder outlives the game
  // that reads it.
  const orvo::test::TempFolder folder{"orvo-bench-story"};
  WriteStoryGame(folder.path());
  orvo::log::SetConsole(orvo::log::ConsoleMode::Off);
  // The benchmark library may call this function several times while it settles the iteration
  // count, each time with a new folder, so settings held from an earlier call must not carry over.
  orvo::GameSettings::ResetInstanceForTests();
  {
    // The inner block ends the session before the settings are reset at the end of the function.
    orvo::SessionOptions options;
    options.contentRoot = folder.path();
    orvo::GameSession session(std::move(options));
    const auto first = session.Start();
    // The start is an operation that runs over frames, so its result is looked at only after these
    // ten ticks, a sixth of a second of game time.
    for (int i = 0; i < 10; ++i) session.engine().Tick(1.0f / 60.0f);
    orvo::mediation::Injector* services = Services(session.engine());
    if (!first->succeeded() || !services) {
      state.SkipWithError(("the story game did not start: " + first->error()).c_str());
      orvo::GameSettings::ResetInstanceForTests();
      return;
    }
    orvo::IGameStateService& story = services->Get<orvo::IGameStateService>();
    const orvo::GameSettings& settings = orvo::GameSettings::InstanceOrThrow();
    const orvo::Chapter* a = settings.chapters[0];
    const orvo::Chapter* b = settings.chapters[1];
    std::int64_t bundleChanges = 0;
    orvo::GameEvents& events = orvo::GameEvents::current();
    // The handler writes to a local variable by reference, so it is removed through this handle
    // before that variable goes out of scope.
    const auto counting = events.StoryBundleHasBeenChanged.Add(
        [&bundleChanges](const orvo::StoryBundle*, const orvo::StoryBundle*) { ++bundleChanges; });
    // The story begins in A, which is why inA starts true and the first move goes to B. The
    // counter is already listening, so the check after the loop also relies on this call
    // announcing no bundle change.
    story.InitializeEmpty(settings.storyBundles, a, false);
    orvo::Variables& variables = story.CurrentStoryVariables();

    bool inA = true;
    for (auto _ : state) {
      // A move starts the story variables afresh, so they are set again before each one, outside
      // the timing. The plain variant skips the pause and resume calls as well, which have a cost
      // of their own.
      if (everyVariableSet) {
        state.PauseTiming();
        SetEveryVariable(variables);
        state.ResumeTiming();
      }
      story.SetCurrentChapter(inA ? b : a);
      inA = !inA;
    }
    events.StoryBundleHasBeenChanged.Remove(counting);
    // Exactly one announcement per iteration is expected; fewer or more means the figure does not
    // measure a change of bundle on every move.
    if (bundleChanges != state.iterations()) state.SkipWithError("a move did not change the story bundle");
    state.counters["story_variables"] = kCategories * kVariablesPerCategory;
  }
  orvo::GameSettings::ResetInstanceForTests();
}

void BM_MoveIntoAnotherStoryBundle(benchmark::State& state) { MeasureMoves(state, false); }
void BM_MoveIntoAnotherStoryBundleWithEveryVariableSet(benchmark::State& state) { MeasureMoves(state, true); }

// A chapter of kItems items and an inventory holding them all.
struct FullInventory {
  // Members are built in the order they are declared, so answers must stay above inventory, which
  // is given it here.
  FullInventory() : inventory(kItems, answers, orvo::GameEvents::current()) {
    for (int i = 0; i < kItems; ++i) {
      orvo::Item& item = items.emplace_back();
      item.id = "chapter-item-" + std::to_string(i);
      // The chapter holds pointers into this object's own items, so a copy of the struct would
      // still point at the items of the first one.
      chapter.items.push_back(&item);
    }
    inventory.Clear();
    for (const orvo::Item* item : chapter.items) inventory.AddItem(item->id);
  }
  // A deque keeps its elements in place when it grows at the end; in a vector, a later
  // emplace_back could move the items and leave the chapter's pointers dangling.
  std::deque<orvo::Item> items;
  orvo::Chapter chapter;
  orvo::StoryChapters answers;
  orvo::Inventory inventory;
};

void BM_InventorySerialize(benchmark::State& state) {
  FullInventory full;
  for (auto _ : state) benchmark::DoNotOptimize(full.inventory.Serialize());
  state.counters["items"] = kItems;
}

void BM_InventoryLoad(benchmark::State& state) {
  orvo::log::SetConsole(orvo::log::ConsoleMode::Off);
  FullInventory full;
  const std::string saved = full.inventory.Serialize();
  // Each load goes over the result of the one before, so the comparison below also shows that
  // repeated loads don't pile items up.
  for (auto _ : state) full.inventory.Load(saved, full.chapter);
  if (full.inventory.Serialize() != saved) state.SkipWithError("the loaded inventory differs");
  state.counters["items"] = kItems;
}

// kChapters chapter files, loaded as the game loads them, each entered and played a while.
struct ManyChapters {
  // The order of steps matters: types are registered and the files written before the assets are
  // created and asked for chapters, and the statistics are cleared before the first chapter is
  // entered.
  ManyChapters() : folder("orvo-bench-stats") {
    orvo::RegisterAllTypes(registry);
    for (int i = 0; i < kChapters; ++i)
      Write(folder.path() / ("Assets/Bench/Chapters/Chapter" + std::to_string(i) + ".asset"), R"({"type": "Chapter"})");
    assets.emplace(folder.path(), registry);
    for (int i = 0; i < kChapters; ++i)
      chapters.push_back(assets->Load<orvo::Chapter>("Assets/Bench/Chapters/Chapter" + std::to_string(i) + ".asset"));
    stats.Clear();
    for (const orvo::Chapter* chapter : chapters) {
      // The event goes through the same GameEvents object that stats was built with; the play time
      // is then added to the chapter directly.
      orvo::GameEvents::current().ChapterInitializedEvent(chapter);
      stats.UpdateChapterPlayTime(chapter, 123.456f);
    }
  }
  orvo::test::TempFolder folder;
  orvo::content::TypeRegistry registry;
  // Optional so that it can be created in the constructor's body, after the registry is filled. It
  // stands below folder and registry and is therefore destroyed before them.
  std::optional<orvo::content::Assets> assets;
  std::vector<const orvo::Chapter*> chapters;
  orvo::StoryChapters names;
  // Takes names by its constructor, so names has to be declared first.
  orvo::GameStats stats{names, orvo::GameEvents::current()};
};

void BM_GameStatsSerialize(benchmark::State& state) {
  ManyChapters many;
  for (auto _ : state) benchmark::DoNotOptimize(many.stats.Serialize());
  state.counters["chapters"] = kChapters;
}

void BM_GameStatsLoad(benchmark::State& state) {
  ManyChapters many;
  const std::string saved = many.stats.Serialize();
  for (auto _ : state) many.stats.Load(saved, many.chapters);
  // Equal texts alone would also pass if too few chapters had been recorded before saving, so the
  // number of entries is checked against 50 too.
  if (many.stats.Serialize() != saved || many.stats.entries().size() != kChapters)
    state.SkipWithError("the loaded statistics differ");
  state.counters["chapters"] = kChapters;
}

BENCHMARK(BM_MoveIntoAnotherStoryBundle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveIntoAnotherStoryBundleWithEveryVariableSet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InventorySerialize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InventoryLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameStatsSerialize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameStatsLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
