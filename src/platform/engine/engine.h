#pragma once
// The runtime: owns the object table, the scenes, the clocks, the device facts and stored
// preferences, and runs the frame loop. One thread, one clock; Tick(dt) is the only driver.
//
// A frame, in order:
//   1. clocks advance (scaled time by dt * timeScale, unscaled by dt);
//   2. pending scene loads and unloads are carried out (loaded/unloaded notifications fire);
//   3. the fixed steps the frame's scaled time makes up: each runs the FixedUpdate hooks, then
//      steps the physics world by the fixed step. The time is gathered from frame to frame, so a
//      60 Hz step under frames of 1/30 s steps twice a frame and under frames of 1/120 s every
//      other frame; a frame takes at most maximumFixedSteps() of them and lets the rest of a long
//      frame go, so a slow frame cannot make the next one slower still. A frame that makes up no
//      step (a short one, or one at time scale 0) still has the physics world find its contacts;
//   4. frame hooks of the Physics, Animation and Tweens phases run, in that order;
//   5. components awoken since the last frame get Start; then every live component's Update;
//   6. waiting routines resume;
//   7. frame hooks of the LateUpdate phase run;
//   8. objects and components destroyed during the frame are removed.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/component.h"
#include "platform/engine/developer_console.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/keyboard.h"
#include "platform/engine/layers.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/state_hash.h"
#include "platform/engine/stored_preferences.h"
#include "platform/engine/text_layout.h"
#include "platform/engine/time.h"

namespace orvo::tween {
class Tweens;
}  // namespace orvo::tween

namespace orvo::engine {

class Animators;

// FixedUpdate hooks run once per fixed step (see above), the others once per frame.
enum class FramePhase { Physics, Animation, Tweens, LateUpdate, FixedUpdate };

// Told about every component as it wakes and just before it is destroyed; the mediation layer uses
// it to find views.
class ComponentObserver {
 public:
  virtual ~ComponentObserver() = default;
  virtual void OnComponentAwake(Component& component) = 0;
  virtual void OnComponentDestroying(Component& component) = 0;
};

struct EngineOptions {
  std::filesystem::path contentRoot;  // scene paths are resolved against it
  std::filesystem::path dataFolder;   // where stored preferences live; empty keeps them in memory
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  SceneManager& scenes() { return scenes_; }
  const SceneManager& scenes() const { return scenes_; }
  Application& application() { return application_; }
  StoredPreferences& preferences() { return *preferences_; }
  RoutineScheduler& routines() { return routines_; }
  Layers& layers() { return layers_; }
  DeveloperConsole& console() { return console_; }
  // The parts of the game state, for its hash and its summary; see state_hash.h.
  StateParts& stateParts() { return stateParts_; }
  // One 2D physics world for every loaded scene; see physics_world.h.
  PhysicsWorld& physics() { return *physics_; }
  // Presses and clicks at screen points, routed to the objects under them; see pointer_input.h.
  PointerInput& input() { return input_; }
  // The arrows and Enter, pressed by a window or a script; see keyboard.h.
  Keyboard& keyboard() { return keyboard_; }
  // Every tween of the game, advanced in the Tweens phase; see platform/tween/tween.h.
  tween::Tweens& tweens() { return *tweens_; }
  // Every enabled Animator, advanced in the Animation phase; see animator.h.
  Animators& animators() { return *animators_; }
  const std::shared_ptr<ObjectTable>& objectTable() const { return table_; }
  // How texts fill their boxes (see text_layout.h); null until the game installs one.
  const ITextLayout* textLayout() const { return textLayout_.get(); }
  void SetTextLayout(std::shared_ptr<const ITextLayout> layout) { textLayout_ = std::move(layout); }
  const EngineOptions& options() const { return options_; }

  const Time& time() const { return time_; }
  void SetTimeScale(float scale);

  // The fixed step, in scaled seconds (1/60 unless set); std::invalid_argument unless it is more
  // than 0 and finite.
  float fixedDeltaTime() const { return time_.fixedDeltaTime; }
  void SetFixedDeltaTime(float seconds);
  // How many fixed steps one frame may take (20 unless set: a third of a second at 60 Hz);
  // std::invalid_argument below 1.
  int maximumFixedSteps() const { return maximumFixedSteps_; }
  void SetMaximumFixedSteps(int steps);

  // Runs one frame of `dt` unscaled seconds.
  void Tick(float dt);

  // Starts releasing the assets nothing refers to any more; done on the next frame, after that
  // frame's scene unloads. The releasers are run then, in the order they were added.
  std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
  void AddUnusedAssetsReleaser(std::function<void()> releaser);

  SubscriptionId AddFrameHook(FramePhase phase, std::function<void(const Time&)> hook);
  void RemoveFrameHook(SubscriptionId id);

  void AddComponentObserver(ComponentObserver* observer);
  void RemoveComponentObserver(ComponentObserver* observer);

  // While a build batch is open, objects and components are created without being awoken; the
  // loader that opened it wakes the finished tree with Activate, once every reference is set.
  class BuildBatch {
   public:
    explicit BuildBatch(Engine& engine) : engine_(engine) { ++engine_.batchDepth_; }
    ~BuildBatch() { --engine_.batchDepth_; }
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;

   private:
    Engine& engine_;
  };
  bool building() const { return batchDepth_ > 0; }
  // Wakes and enables a finished tree (Awake, then OnEnable, object by object in hierarchy
  // order), if it is in a loaded scene and active.
  void Activate(GameObject& root);

  // Removes at once, running OnDisable/OnDestroy. Do not call from inside a component callback of
  // the same object; use GameObject::Destroy there, which waits for the end of the frame.
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);

  std::size_t updatableCount() const { return updatables_.size(); }

 private:
  friend class Component;
  friend class GameObject;
  friend class SceneManager;

  void ComponentAwoken(Component& component);
  void ComponentDestroying(Component& component);
  template <class Notify>
  void NotifyObservers(Notify&& notify);
  void UpdatesStopped() { ++updatesStopped_; }
  void QueueStart(Component& component);
  void QueueDestroy(GameObject& object);
  void QueueDestroy(Component& component);
  void RunHooks(FramePhase phase);
  void EraseRemovedHooks();
  void RunFixedSteps();
  void RunStartsAndUpdates();
  void FlushDestroys();
  void ReleaseUnusedAssets();

  struct Hook {
    SubscriptionId id;
    std::function<void(const Time&)> fn;
    bool removed = false;
  };
  static constexpr std::size_t kPhases = 5;

  EngineOptions options_;
  std::shared_ptr<ObjectTable> table_;
  Time time_;
  Application application_;
  std::unique_ptr<StoredPreferences> preferences_;
  Layers layers_;
  DeveloperConsole console_;
  StateParts stateParts_;
  std::shared_ptr<const ITextLayout> textLayout_;
  RoutineScheduler routines_;
  // One list per phase, run in place: a hook added during a run first runs in the next one, a hook
  // removed during a run is not called again and leaves its list once no run is under way.
  std::array<std::vector<std::unique_ptr<Hook>>, kPhases> hooks_;
  int runningHooks_ = 0;
  double fixedAccumulator_ = 0;  // scaled time not yet covered by a fixed step
  int maximumFixedSteps_ = 20;
  bool hooksRemoved_ = false;
  SubscriptionId lastHookId_ = 0;
  std::vector<ComponentObserver*> observers_;
  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<Component>> starting_;  // the queue being started; keeps its capacity
  std::vector<Handle<Component>> updatables_;
  // The object table's removal count and the count of stopped updates when the updatables were
  // last cleared of the destroyed and the stopped.
  std::uint64_t updatablesCheckedAt_ = 0;
  std::uint64_t updatesStopped_ = 0;
  std::uint64_t stoppedCheckedAt_ = 0;
  std::vector<Handle<GameObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  int batchDepth_ = 0;
  std::vector<std::function<void()>> unusedAssetsReleasers_;
  std::vector<std::shared_ptr<AsyncOperation>> unusedAssetsRequests_;
  std::unique_ptr<PhysicsWorld> physics_;  // outlives the scenes, whose colliders leave it
  PointerInput input_{*this};
  Keyboard keyboard_;
  std::unique_ptr<tween::Tweens> tweens_;   // after hooks_: it removes its hook when it goes
  std::unique_ptr<Animators> animators_;    // after hooks_ too, and before scenes_, which leave it
  // Declared last so scenes (and their components) go before everything they may still use.
  SceneManager scenes_;
};

}  // namespace orvo::engine
