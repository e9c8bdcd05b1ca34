#include "framework/specific_game_starter.h"

#include <stdexcept>
#include <string>

#include "content/scene_loader.h"
#include "framework/exceptions.h"
#include "framework/framework_root.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/log/log.h"

namespace orvo {

namespace {

bool HasLiveRoot(const engine::Scene& scene) {
  for (const FrameworkRoot* root : scene.FindComponents<FrameworkRoot>())
    if (!root->destroying() && !root->gameObject().destroying()) return true;
  return false;
}

}  // namespace

bool SpecificGameStarter::FrameworkRootExists(engine::Engine& engine) {
  for (const engine::Scene* scene : engine.scenes().loadedScenes())
    if (HasLiveRoot(*scene)) return true;
  return HasLiveRoot(engine.scenes().keepAliveScene());
}

void SpecificGameStarter::Awake() {
  engine::SceneManager& scenes = engine().scenes();
  if (FrameworkRootExists(engine())) {
    log::Info("Specific game starter: framework root already exists");
    return;
  }
  const content::TemplateRef& root = GameSettings::InstanceOrThrow().gameSpecificComponent;
  if (root.empty())
    throw FrameworkException("The settings record `Game Settings` names no `gameSpecificComponent`, so the "
                             "specific game starter on `" + gameObject().Path() + "` cannot create the root.");
  auto* loader = dynamic_cast<content::SceneLoader*>(scenes.builder());
  if (!loader)
    throw std::logic_error("The specific game starter on `" + gameObject().Path() +
                           "` needs the content scene loader installed as the engine's scene builder");
  log::Info("Specific game starter found no framework root; creating it from `" + root.path + "`");
  engine::GameObject& made = loader->Instantiate(root, *gameObject().scene());
  scenes.DontDestroyOnLoad(made);
}

}  // namespace orvo
