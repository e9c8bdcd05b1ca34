#pragma once
// Finding a scene the way a developer names it on a console line or in a runner script: by its
// name ("Room", "DontDestroyOnLoad") or its content path ("Assets/Demo/Scenes/Room.scene").
#include <string>
#include <string_view>
#include <vector>

namespace orvo::engine {
class GameObject;
class Scene;
class SceneManager;
}  // namespace orvo::engine

namespace orvo {

// The scene kept across loads first, then the loaded scenes in load order; null when none matches.
engine::Scene* FindLoadedScene(engine::SceneManager& scenes, std::string_view nameOrPath);
// "no loaded scene is named `Attic` (loaded: `DontDestroyOnLoad`, `Persistent`, `Room`)"
std::string NoSuchSceneMessage(engine::SceneManager& scenes, std::string_view nameOrPath);
// The object a console line `COMMAND SCENE OBJECT/PATH` names; std::invalid_argument with `usage`
// for other arguments, or naming the scene or object that is not there.
const engine::GameObject& ObjectNamedOnConsole(engine::SceneManager& scenes, const std::vector<std::string>& args,
                                               std::string_view usage);

}  // namespace orvo
