/*
 * Makes sure the game has a framework root when a starter awakes. `Awake` hands over to
 * `CreateRoot`, which stops at an existing root, or else takes the template from the game
 * settings, instantiates it through the content scene loader and has it outlive scene loads.
 * Instantiating may awake further starters inside the template, so `creatingRoot_` lets those
 * recognise that a creation is already under way.
 */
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

// A root being destroyed, or on an object being destroyed, does not count, so it cannot keep a
// starter from creating a replacement.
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

bool SpecificGameStarter::AnotherIsCreatingTheRoot() const {
  auto creating = [this](const engine::Scene& scene) {
    for (const SpecificGameStarter* starter : scene.FindComponents<SpecificGameStarter>())
      if (starter != this && starter->creatingRoot_) return true;
    return false;
  };
  for (const engine::Scene* scene : engine().scenes().loadedScenes())
    if (creating(*scene)) return true;
  return creating(engine().scenes().keepAliveScene());
}

void SpecificGameStarter::Awake() {
  try {
    CreateRoot();
  } catch (...) {
    // Without its root the game cannot run; the runner ends with a failure instead of playing on.
    engine().application().Quit(1);
    throw;
  }
}

void SpecificGameStarter::CreateRoot() {
  engine::SceneManager& scenes = engine().scenes();
  if (FrameworkRootExists(engine())) {
    log::Info(log::Source::Setup, "Specific game starter: framework root already exists");
    return;
  }
  const content::TemplateRef& root = GameSettings::InstanceOrThrow().gameSpecificComponent;
  if (root.empty())
    throw FrameworkException("The settings record `Game Settings` names no `gameSpecificComponent`, so the "
                             "specific game starter on `" + gameObject().Path() + "` cannot create the root.");
  // A starter inside the root template, with no root beside it, would create the template again
  // from its own Awake, and so on until the stack ends.
  if (AnotherIsCreatingTheRoot())
    throw FrameworkException("The game root template `" + root.path + "` starts the game again: it holds the " +
                             "specific game starter `" + gameObject().Path() + "` and no framework root.");
  auto* loader = dynamic_cast<content::SceneLoader*>(scenes.builder());
  if (!loader)
    throw std::logic_error("The specific game starter on `" + gameObject().Path() +
                           "` needs the content scene loader installed as the engine's scene builder");
  log::Info(log::Source::Setup, "Specific game starter found no framework root; creating it from `" + root.path + "`");
  // Set before `Instantiate`: if starter A builds a template holding starter B and no root, B's
  // `Awake` finds A's flag set and throws rather than instantiating again.
  creatingRoot_ = true;
  engine::GameObject* made = nullptr;
  try {
    made = &loader->Instantiate(root, *gameObject().scene());
  } catch (...) {
    // Cleared on failure too, or a later starter would take this one for still busy and refuse to
    // create the root.
    creatingRoot_ = false;
    throw;
  }
  creatingRoot_ = false;
  // The root is built in the starter's own scene, so without this it would go when that scene
  // unloads.
  scenes.DontDestroyOnLoad(*made);
}

}  // namespace orvo
