/*
 * Writes a generated game to disk as JSON, starts a session on it and drives it frame by frame.
 * The helper functions turn a room layout into scene text and into object paths, using one
 * numbering of props for both, so a path names an object of that scene. The constructor writes the
 * content, clears the shared settings and ticks until the scene controller exists, which opening a
 * room relies on. The error listener is in place before the session starts, and the last line it
 * kept ends up in the failure messages.
 */
#include "bench/support/bench_game.h"

#include <fstream>
#include <map>
#include <stdexcept>
#include <type_traits>

#include "framework/framework_root.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "scenes/scene_controller.h"

namespace orvo::bench {

namespace fs = std::filesystem;

namespace {

constexpr int kPropsPerGroup = 100;
// At kFrame seconds a tick this is about 167 seconds of game time.
constexpr int kFrameLimit = 10000;

// Makes the folders on the way and replaces a file that is already there. Streams do not throw by
// default, so the stream state is tested to turn a file that cannot be opened into an exception.
void Write(const fs::path& file, std::string_view text) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

int PropCount(const RoomLayout& layout) {
  // The shared-objects root and the camera; then one group root per hundred props.
  const int left = layout.objects - 2;
  // A full group is 101 objects, its root and a hundred props; rounding up lets a part-filled
  // group pay for its root too. For 500 objects, 498 are left, 598 / 101 gives 5 groups, and 493
  // props remain.
  const int groups = (left + kPropsPerGroup) / (kPropsPerGroup + 1);
  return left - groups;
}

// `i` runs through the whole room, while the name restarts in each group. Prop 245 is named Prop45
// and stands at x = 245 % 40 - 20 = -15, y = 245 / 40 - 10 = -4; its sorting order stays 245, so
// no two props share one.
std::string Prop(const RoomLayout& layout, int i) {
  const std::string n = std::to_string(i);
  std::string out = R"({"name": "Prop)" + std::to_string(i % kPropsPerGroup) + R"(", "position": [)" +
                    std::to_string(i % 40 - 20) + ", " + std::to_string(i / 40 - 10) +
                    R"(, 0], "components": [{"type": "SpriteRenderer", "sortingOrder": )" + n + "}";
  // Interactables take the lowest indices and static colliders the next. With 200 and 50 of them,
  // props 0 to 199 get collider and view, 200 to 249 the collider alone, and the rest just a
  // sprite.
  if (i < layout.interactables + layout.staticColliders) out += R"(, {"type": "BoxCollider2D", "size": [0.5, 0.5]})";
  if (i < layout.interactables) {
    out += R"(, {"type": "InteractableView", "onClick": [{"type": "Operation", "description": "Tap prop )" + n +
           R"(", "operationType": "OnClick", "reactionCollection": {"type": "ReactionCollection", "reactions": [)"
           R"({"type": "DebugReaction", "message": "Prop )" + n + R"( was tapped."}, )"
           R"({"type": "DelayReaction", "delaySeconds": 0.5}]}}]})";
  }
  return out + "]}";
}

// Shares its name with the settings class. `GameSettings::` further down still means the class,
// because lookup of a name before `::` ignores functions. The asset paths here must match the
// files the BenchGame constructor writes.
std::string GameSettings() {
  return R"({"type": "GameSettings", "chapters": [{"asset": "Assets/Bench/Chapter.asset"}], )"
         R"("persistentScene": {"scene": "Assets/Bench/Scenes/Persistent.scene"}, "gamePath": "Assets/Bench/", )"
         R"("gameSpecificComponent": {"template": "Assets/Bench/Game Root.template"}, )"
         R"("defaultOperationOnItemUse": {"type": "Operation", "description": "Use an item on something"}})";
}

std::string PersistentScene(std::optional<float> fadeDuration) {
  // Without a value the key is left out, which is not the same as zero: 0.0f is written as
  // 0.000000.
  const std::string duration =
      fadeDuration ? R"("fadeDuration": )" + std::to_string(*fadeDuration) + ", " : std::string();
  return R"({"objects": [{"name": "Persistent Scene Common Objects", "components": [)"
         R"({"type": "SceneCommonObjectsView", "sceneType": "Persistent"}], "children": [)"
         R"({"name": "Specific Game Starter", "components": [{"type": "SpecificGameStarter"}]}, )"
         R"({"name": "Timer", "components": [{"type": "TimerView"}]}, )"
         R"({"name": "Selectable Manager", "components": [{"type": "SelectableManagerView"}]}, )"
         R"({"name": "Scene Controller", "components": [{"type": "SceneControllerView", )" +
         duration +
         R"("regularSceneFadeCanvasGroup": {"object": "Persistent Scene Common Objects/Fade"}, )"
         R"("regularSceneFadeImage": {"object": "Persistent Scene Common Objects/Fade"}}]}, )"
         R"({"name": "Fade", "components": [{"type": "Image", "color": [0, 0, 0, 0]}, )"
         R"({"type": "CanvasGroup", "blocksRaycasts": false}]}]}]})";
}

// The paths of one of the controller's books.
template <class K, class V>
std::string Paths(const std::map<K, V>& books) {
  std::string out;
  for (const auto& [key, value] : books) {
    out += out.empty() ? "" : ", ";
    // Decided at compile time, so a map keyed by strings may hold values that cannot be appended
    // to a string.
    if constexpr (std::is_same_v<K, std::string>) {
      out += key;
    } else {
      out += value;
    }
  }
  return out.empty() ? "none" : out;
}

}  // namespace

std::string RoomJson(const RoomLayout& layout) {
  std::string out = R"({"objects": [{"name": "Regular Scene Common Objects", "components": [)"
                    R"({"type": "SceneCommonObjectsView", "sceneType": "Regular"}]}, )"
                    R"({"name": "Main Camera", "position": [0, 0, -10], "components": [)"
                    R"({"type": "Camera", "orthographicSize": 12}, {"type": "Physics2DRaycaster"}]})";
  const int props = PropCount(layout);
  for (int first = 0; first < props; first += kPropsPerGroup) {
    out += R"(, {"name": "Props)" + std::to_string(first / kPropsPerGroup) + R"(", "components": [)";
    // Interactables come first, so a group holds some exactly when its first prop is one. With 250
    // of them, the group starting at 200 still gets the parent, though its props from 250 on are
    // not interactable.
    if (first < layout.interactables) out += R"({"type": "InteractableParent"})";
    out += R"(], "children": [)";
    for (int i = first; i < props && i < first + kPropsPerGroup; ++i) out += (i > first ? ", " : "") + Prop(layout, i);
    out += "]}";
  }
  return out + "]}";
}

// Repeats the numbering of RoomJson and Prop; change the naming in all of them together, or the
// paths no longer match the scene.
std::vector<std::string> PropPaths(const RoomLayout& layout) {
  std::vector<std::string> out;
  const int props = PropCount(layout);
  for (int i = 0; i < props; ++i)
    out.push_back("Props" + std::to_string(i / kPropsPerGroup) + "/Prop" + std::to_string(i % kPropsPerGroup));
  return out;
}

void ErrorWatch::OnLine(log::Level level, std::string_view text) {
  if (level == log::Level::Error || level == log::Level::Exception) {
    ++count;
    // `text` is only a view, so this copies the characters to keep them after the call.
    last = text;
  }
}

BenchGame::BenchGame(const std::string& name, const std::vector<std::pair<std::string, std::string>>& rooms,
                     std::optional<float> fadeDuration)
    : root_(fs::temp_directory_path() / ("orvo-bench-" + name)), errors_(std::make_unique<ErrorWatch>()) {
  // The folder depends on `name` alone, so two games of the same name must not be alive at once.
  fs::remove_all(root_);
  Write(root_ / "game.json", R"({"name": ")" + name + R"(", "firstScene": "Assets/Bench/Scenes/Persistent.scene"})");
  Write(root_ / "Assets/Resources/Game Settings.asset", GameSettings());
  Write(root_ / "Assets/Resources/Framework Settings.asset", R"({"type": "FrameworkSettings"})");
  Write(root_ / "Assets/Bench/Game Root.template",
        R"({"object": {"name": "Game Root", "components": [{"type": "Part1FrameworkRoot"}]}})");
  Write(root_ / ScenePath("Persistent.scene"), PersistentScene(fadeDuration));
  std::string chapter = R"({"type": "Chapter", "mainScenes": [)";
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    Write(root_ / ScenePath(rooms[i].first), rooms[i].second);
    chapter += (i ? ", " : "") + std::string(R"({"type": "SceneWithType", "sceneReference": {"scene": ")") +
               ScenePath(rooms[i].first) + R"("}, "sceneType": "Regular"})";
  }
  Write(root_ / "Assets/Bench/Chapter.asset", chapter + "]}");

  log::SetConsole(log::ConsoleMode::Off);
  // The settings of an earlier game would otherwise outlive the records they point into.
  GameSettings::ResetInstanceForTests();
  SessionOptions options;
  options.contentRoot = root_;
  session_ = std::make_unique<GameSession>(std::move(options));
  const auto first = session_->Start();
  // A finished load is not enough: Open dereferences the controller, so its instance must exist
  // too. The loop may also stop at the limit, which is why both conditions are tested again below.
  for (int i = 0; i < kFrameLimit && !(first->isDone() && SceneController::Instance()); ++i) Tick();
  if (!first->succeeded() || !SceneController::Instance())
    throw std::runtime_error("the persistent scene did not start: " + first->error() + "; last error: " + errors_->last);
}

BenchGame::~BenchGame() {
  // The session goes first, while its settings and content files still exist and the error
  // listener is still registered.
  session_.reset();
  GameSettings::ResetInstanceForTests();
  fs::remove_all(root_);
}

FrameworkContext& BenchGame::context() {
  for (FrameworkRoot* root : engine().scenes().keepAliveScene().FindComponents<FrameworkRoot>())
    if (root->context()) return *root->context();
  throw std::logic_error("no started framework root");
}

void BenchGame::Tick(int frames) {
  for (int i = 0; i < frames; ++i) engine().Tick(kFrame);
}

std::optional<int> BenchGame::Open(const std::string& room, std::string* error) {
  const std::string path = ScenePath(room);
  SceneController& controller = *SceneController::Instance();
  controller.OpenScene(path, SceneType::Regular, false);
  // Ticks before it tests, so the result is at least 1, even for a room that was already open.
  for (int frames = 1; frames <= kFrameLimit; ++frames) {
    Tick();
    if (controller.IsOpened(path) && !controller.isFading) return frames;
  }
  if (error)
    *error = "`" + path + "` not open after " + std::to_string(kFrameLimit) + " frames; opened: " +
             Paths(controller.openedScenes) + "; opening: " + Paths(controller.currentlyOpeningScenes) +
             "; closing: " + Paths(controller.currentlyClosingScenes) +
             "; fading: " + (controller.isFading ? "yes" : "no") +
             "; last error: " + (errors_->last.empty() ? "none" : errors_->last);
  return std::nullopt;
}

}  // namespace orvo::bench
