#pragma once
// Finding a scene the way a developer names it on a console line or in a runner script: by its
// name ("Room", "DontDestroyOnLoad") or its content path ("Assets/Demo/Scenes/Room.scene").
#include <string>
#include <string_view>

namespace orvo::engine {
class Scene;
class SceneManager;
}  // namespace orvo::engine

namespace orvo {

// The scene kept across loads first, then the loaded scenes in load order; null when none matches.
engine::Scene* FindLoadedScene(engine::SceneManager& scenes, std::string_view nameOrPath);
// "no loaded scene is named `Attic` (loaded: `DontDestroyOnLoad`, `Persistent`, `Room`)"
std::string NoSuchSceneMessage(engine::SceneManager& scenes, std::string_view nameOrPath);

}  // namespace orvo
