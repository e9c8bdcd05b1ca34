/*
 * Turns the scene and object names of a console line into engine objects. Lookup and error text
 * draw on the same candidate list, so a failed search reports the scenes it tried.
 * ObjectNamedOnConsole finds the scene first, then the object inside it, and throws at the first
 * step that fails.
 */
#include "runtime/scene_lookup.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace orvo {

namespace {

std::vector<engine::Scene*> Candidates(engine::SceneManager& scenes) {
  std::vector<engine::Scene*> candidates{&scenes.keepAliveScene()};
  for (engine::Scene* scene : scenes.loadedScenes()) candidates.push_back(scene);
  return candidates;
}

}  // namespace

engine::Scene* FindLoadedScene(engine::SceneManager& scenes, std::string_view nameOrPath) {
  // The test for an empty path keeps an empty query from matching a scene through a path it
  // doesn't have.
  for (engine::Scene* scene : Candidates(scenes))
    if (scene->name() == nameOrPath || (!scene->path().empty() && scene->path() == nameOrPath)) return scene;
  return nullptr;
}

std::string NoSuchSceneMessage(engine::SceneManager& scenes, std::string_view nameOrPath) {
  std::string loaded;
  // The kept-alive scene is always a candidate, so the list has at least one entry.
  for (const engine::Scene* scene : Candidates(scenes)) loaded += (loaded.empty() ? "`" : ", `") + scene->name() + "`";
  return "no loaded scene is named `" + std::string(nameOrPath) + "` (loaded: " + loaded + ")";
}

const engine::GameObject& ObjectNamedOnConsole(engine::SceneManager& scenes, const std::vector<std::string>& args,
                                               std::string_view usage) {
  if (args.size() != 2) throw std::invalid_argument("usage: " + std::string(usage));
  engine::Scene* scene = FindLoadedScene(scenes, args[0]);
  if (!scene) throw std::invalid_argument(NoSuchSceneMessage(scenes, args[0]));
  const engine::GameObject* object = scene->Find(args[1]);
  if (!object) throw std::invalid_argument("scene `" + scene->name() + "` has no object `" + args[1] + "`");
  return *object;
}

}  // namespace orvo
