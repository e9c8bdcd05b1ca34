// A main-scene change through the scene controller of a running game: from one generated room of
// 500 objects to the other and back. Each change fades out, closes the old room, releases unused
// assets, loads the new room and fades in; it is done once the new room is the open regular scene
// and no fade runs. Without a fade the figures are the unload and load work itself; with the
// default fade they are dominated by the fade's frames.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/settings/game_settings.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "runtime/game_session.h"
#include "scenes/scene_controller_view.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kFrameLimit = 10000;
constexpr int kObjectsPerRoom = 500;
constexpr int kGroups = 4;

const std::string kScenes = "Assets/Bench/Scenes/";
const std::string kPersistent = kScenes + "Persistent.scene";
const std::string kRoomA = kScenes + "RoomA.scene";
const std::string kRoomB = kScenes + "RoomB.scene";

void Write(const fs::path& file, std::string_view text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// The common-objects root and, under a few group roots, enough props to make the room's total
// object count kObjectsPerRoom. Every prop draws; every other one can also be clicked.
std::string RoomScene() {
  std::string out = R"({"objects": [{"name": "Regular Scene Common Objects", "components": [)"
                    R"({"type": "SceneCommonObjectsView", "sceneType": "Regular"}]})";
  const int props = kObjectsPerRoom - 1 - kGroups;
  for (int g = 0; g < kGroups; ++g) {
    out += R"(, {"name": "Group)" + std::to_string(g) + R"(", "position": [0, )" + std::to_string(g) +
           R"(, 0], "children": [)";
    // The first groups take the remainder, so the total comes out exact.
    const int count = props / kGroups + (g < props % kGroups ? 1 : 0);
    for (int i = 0; i < count; ++i) {
      out += (i ? ", " : "");
      out += R"({"name": "Prop)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 20) + ", " +
             std::to_string(i / 20) + R"(, 0], "components": [{"type": "SpriteRenderer", "sortingOrder": )" +
             std::to_string(i) + "}";
      if (i % 2 == 0) out += R"(, {"type": "BoxCollider2D", "size": [0.5, 0.5]})";
      out += "]}";
    }
    out += "]}";
  }
  out += "]}";
  return out;
}

// The persistent scene: the controller and its full-screen fade. No duration keeps the
// controller's default.
std::string PersistentScene(std::optional<float> fadeDuration) {
  const std::string duration =
      fadeDuration ? R"("fadeDuration": )" + std::to_string(*fadeDuration) + ", " : std::string();
  return R"({"objects": [{"name": "Persistent Scene Common Objects", "components": [)"
         R"({"type": "SceneCommonObjectsView", "sceneType": "Persistent"}], "children": [)"
         R"({"name": "Scene Controller", "components": [{"type": "SceneControllerView", )" +
         duration +
         R"("regularSceneFadeCanvasGroup": {"object": "Persistent Scene Common Objects/Fade"}, )"
         R"("regularSceneFadeImage": {"object": "Persistent Scene Common Objects/Fade"}}]}, )"
         R"({"name": "Fade", "components": [{"type": "Image", "color": [0, 0, 0, 0]}, )"
         R"({"type": "CanvasGroup", "blocksRaycasts": false}]}]}]})";
}

void WriteContent(const fs::path& root, std::optional<float> fadeDuration) {
  Write(root / "game.json", R"({"name": "Scene change bench", "firstScene": ")" + kPersistent + R"("})");
  Write(root / "Assets/Resources/Game Settings.asset",
        R"({"type": "GameSettings", "chapters": [{"asset": "Assets/Bench/Chapter.asset"}], )"
        R"("persistentScene": {"scene": ")" + kPersistent + R"("}, "gamePath": "Assets/Bench/"})");
  Write(root / "Assets/Resources/Framework Settings.asset", R"({"type": "FrameworkSettings"})");
  auto mainScene = [](const std::string& path) {
    return R"({"type": "SceneWithType", "sceneReference": {"scene": ")" + path + R"("}, "sceneType": "Regular"})";
  };
  Write(root / "Assets/Bench/Chapter.asset",
        R"({"type": "Chapter", "mainScenes": [)" + mainScene(kRoomA) + ", " + mainScene(kRoomB) + "]}");
  Write(root / kPersistent, PersistentScene(fadeDuration));
  const std::string room = RoomScene();
  Write(root / kRoomA, room);
  Write(root / kRoomB, room);
}

// Keeps the last error or exception logged, since with the console off a failed routine would
// otherwise only show as a change that never ends.
class ErrorWatch final : public orvo::log::Listener {
 public:
  ErrorWatch() { orvo::log::AddListener(this); }
  ~ErrorWatch() override { orvo::log::RemoveListener(this); }
  ErrorWatch(const ErrorWatch&) = delete;
  ErrorWatch& operator=(const ErrorWatch&) = delete;

  void OnLine(orvo::log::Level level, std::string_view text) override {
    if (level == orvo::log::Level::Error || level == orvo::log::Level::Exception) {
      ++count;
      last = text;
    }
  }
  std::int64_t count = 0;
  std::string last;
};

// The paths of one of the controller's books.
template <class K, class V>
std::string Paths(const std::map<K, V>& dict) {
  std::string out;
  for (const auto& [key, value] : dict) {
    out += out.empty() ? "" : ", ";
    if constexpr (std::is_same_v<K, std::string>) {
      out += key;
    } else {
      out += value;
    }
  }
  return out.empty() ? "none" : out;
}

bool IsOpen(const orvo::SceneController& controller, const std::string& path) {
  const auto regular = controller.openedScenes.find(orvo::SceneType::Regular);
  return regular != controller.openedScenes.end() && regular->second == path && !controller.isFading;
}

// Ticks until `path` is the open regular scene with no fade running; the frames it took, or none
// after kFrameLimit frames.
std::optional<std::int64_t> TickUntilOpen(orvo::GameSession& session, const std::string& path) {
  const orvo::SceneController& controller = *orvo::SceneController::Instance();
  for (std::int64_t frames = 1; frames <= kFrameLimit; ++frames) {
    session.engine().Tick(kStep);
    if (IsOpen(controller, path)) return frames;
  }
  return std::nullopt;
}

std::string Unfinished(const std::string& path, const ErrorWatch& errors) {
  const orvo::SceneController& controller = *orvo::SceneController::Instance();
  return "`" + path + "` not open after " + std::to_string(kFrameLimit) + " frames; opened: " +
         Paths(controller.openedScenes) + "; opening: " + Paths(controller.currentlyOpeningScenes) +
         "; closing: " + Paths(controller.currentlyClosingScenes) +
         "; fading: " + (controller.isFading ? "yes" : "no") +
         "; last error: " + (errors.last.empty() ? "none" : errors.last);
}

// Starts the game, opens RoomA, then switches rooms once per iteration.
void MeasureChanges(benchmark::State& state, const fs::path& root, const ErrorWatch& errors) {
  orvo::SessionOptions options;
  options.contentRoot = root;
  orvo::GameSession session(std::move(options));
  const auto first = session.Start();
  for (int i = 0; i < kFrameLimit && !(first->isDone() && orvo::SceneController::Instance()); ++i)
    session.engine().Tick(kStep);
  if (!first->succeeded() || !orvo::SceneController::Instance()) {
    state.SkipWithError(("the persistent scene did not start: " + first->error() + "; last error: " + errors.last).c_str());
    return;
  }
  orvo::SceneController::Instance()->OpenScene(kRoomA, orvo::SceneType::Regular, false);
  if (!TickUntilOpen(session, kRoomA)) {
    state.SkipWithError(Unfinished(kRoomA, errors).c_str());
    return;
  }

  std::int64_t frames = 0;
  bool inA = true;
  for (auto _ : state) {
    const std::string& next = inA ? kRoomB : kRoomA;
    orvo::SceneController::Instance()->OpenScene(next, orvo::SceneType::Regular, false);
    const auto took = TickUntilOpen(session, next);
    if (!took) {
      state.SkipWithError(Unfinished(next, errors).c_str());
      break;
    }
    frames += *took;
    inA = !inA;
  }
  state.counters["frames_per_change"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["time_per_change"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["errors_logged"] = static_cast<double>(errors.count);
}

void RunChanges(benchmark::State& state, std::optional<float> fadeDuration) {
  const orvo::test::TempFolder folder{"orvo-bench-scene-change"};
  WriteContent(folder.path(), fadeDuration);
  orvo::log::SetConsole(orvo::log::ConsoleMode::Off);
  ErrorWatch errors;  // written to by the log, so not const
  // The settings of an earlier game would otherwise outlive the records they point into.
  orvo::GameSettings::ResetInstanceForTests();
  MeasureChanges(state, folder.path(), errors);
  orvo::GameSettings::ResetInstanceForTests();
}

void BM_SceneChangeNoFade(benchmark::State& state) { RunChanges(state, 0.0f); }
void BM_SceneChangeDefaultFade(benchmark::State& state) { RunChanges(state, std::nullopt); }

BENCHMARK(BM_SceneChangeNoFade)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneChangeDefaultFade)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
