#pragma once
// The remember views at work on the scenes of tests/fixtures/remember/Assets/Workshop: an engine
// whose context binds the run's game state and the remember mediators as the game binds them,
// scenes opened and closed again as the scene controller would, and the table they share.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/assets.h"
#include "content/engine_types.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "framework/framework_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/mediation/context.h"
#include "platform/mediation/dispatcher.h"
#include "state/remember_animator_mediator.h"
#include "state/remember_scene_object_mediator.h"
#include "state/remember_sprite_mediator.h"
#include "state/remember_types.h"
#include "state/remembered_states.h"
#include "support/game_state_parts_double.h"
#include "support/context_root.h"

namespace orvo::state_test {

inline const std::string kWorkshop = "Assets/Workshop/Workshop.scene";
inline const std::string kBroken = "Assets/Workshop/Broken.scene";
inline constexpr float kFrame = 0.1f;

// An object of a loaded scene by its path from the root, and one of its components; a test that
// asks for one that is not there fails with what was missing.
inline engine::GameObject& ObjectIn(engine::Engine& engine, const std::string& scenePath, const std::string& path) {
  engine::Scene* scene = engine.scenes().GetSceneByPath(scenePath);
  engine::GameObject* object = scene ? scene->Find(path) : nullptr;
  if (!object) throw std::runtime_error("no object " + path + " in " + scenePath);
  return *object;
}
template <class T>
T& ComponentIn(engine::Engine& engine, const std::string& scenePath, const std::string& path) {
  T* component = ObjectIn(engine, scenePath, path).GetComponent<T>();
  if (!component) throw std::runtime_error("no such component on " + path);
  return *component;
}

class RememberStage {
 public:
  // Without a game state the views find none bound, as before a game is loaded.
  explicit RememberStage(bool withGameState = true)
      : root_(std::filesystem::path(ORVO_FIXTURES) / "remember"),
        assets_(root_, registry_),
        engine_(engine::EngineOptions{root_, {}}),
        loader_(engine_, assets_) {
    content::RegisterEngineTypes(registry_);
    RegisterRememberTypes(registry_);
    engine_.scenes().SetBuilder(&loader_);
    if (withGameState) state_ = std::make_shared<test::GameStatePartsDouble>();
    context_ = &test::StartContext(engine_, [state = state_](mediation::Context& context) {
      if (state) context.injectionBinder().Bind<IGameStateParts>().ToValue(state);
      context.mediationBinder().Bind<RememberAnimatorView, RememberAnimatorMediator>();
      context.mediationBinder().Bind<RememberSpriteView, RememberSpriteMediator>();
      context.mediationBinder().Bind<RememberSceneObjectView, RememberSceneObjectMediator>();
    });
  }
  ~RememberStage() { engine_.DestroyImmediate(context_->gameObject()); }
  RememberStage(const RememberStage&) = delete;
  RememberStage& operator=(const RememberStage&) = delete;

  // Loads the scene and runs the frame in which its objects start.
  engine::Scene& Open(const std::string& path = kWorkshop) {
    const auto operation = engine_.scenes().LoadSceneAsync(path);
    engine_.Tick(kFrame);
    if (!operation->succeeded()) throw std::runtime_error(operation->error());
    path_ = path;
    return *operation->scene().Get();
  }
  void Close() {
    engine_.scenes().UnloadSceneAsync(path_);
    engine_.Tick(kFrame);
  }
  void Reopen() {
    Close();
    Open(path_);
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_.Tick(kFrame);
  }
  void BeforeSave() { context_->context->dispatcher().Dispatch(FrameworkEvents::ON_BEFORE_SAVE); }

  engine::GameObject& Object(const std::string& path) { return ObjectIn(engine_, path_, path); }
  template <class T>
  T& Get(const std::string& path) {
    return ComponentIn<T>(engine_, path_, path);
  }

  RememberedStates& states() { return state_->RememberedStates(); }
  std::optional<std::string> Stored(const std::string& object, const std::string& type) {
    return states().Retrieve(RememberLocation{"Workshop", object, type});
  }
  void Preset(const std::string& object, const std::string& type, const std::string& state) {
    states().Store(RememberLocation{"Workshop", object, type}, state);
  }
  engine::Engine& engine() { return engine_; }

 private:
  std::filesystem::path root_;
  content::TypeRegistry registry_;
  content::Assets assets_;
  engine::Engine engine_;
  content::SceneLoader loader_;
  std::shared_ptr<test::GameStatePartsDouble> state_;
  test::ContextRoot* context_ = nullptr;
  std::string path_;
};

}  // namespace orvo::state_test
