/*
 * Drives the whole runtime from Tick, which advances the clocks and then runs the phases of a
 * frame in a fixed order. Work asked for during a frame lands in queues of handles or requests
 * that a later step drains, so callbacks can create, start and destroy things without disturbing
 * the list being walked. Handles yield null once their target is gone, which is how the queues
 * tolerate objects destroyed while they waited. Components report in through ComponentAwoken,
 * QueueStart and QueueDestroy, and a change to the phase order changes what they see within a
 * frame.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/animators.h"
#include "platform/engine/physics_world.h"
#include "platform/tween/tween.h"

namespace orvo::engine {

namespace {
std::unique_ptr<StoredPreferences> MakePreferences(const std::filesystem::path& dataFolder) {
  if (dataFolder.empty()) return std::make_unique<StoredPreferences>();
  return std::make_unique<StoredPreferences>(dataFolder / "preferences.json");
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      table_(std::make_shared<ObjectTable>()),
      preferences_(MakePreferences(options_.dataFolder)),
      routines_(time_),
      physics_(std::make_unique<PhysicsWorld>(layers_)),
      scenes_(*this) {
  // Made in the body, when every member exists. While scenes_ is being constructed, animators_ and
  // tweens_ are still null, so its constructor cannot use them.
  animators_ = std::make_unique<Animators>(*this);
  tweens_ = std::make_unique<tween::Tweens>(*this);
  scenes_.SetContentRoot(options_.contentRoot);
  if (!options_.dataFolder.empty()) application_.SetPersistentDataPath(options_.dataFolder);
}

Engine::~Engine() {
  // Components may still reach engine services from OnDestroy, so scenes go first.
  scenes_.DestroyAll();
}

void Engine::SetTimeScale(float scale) {
  // Written as a negation so that NaN, which fails every comparison, is refused as well.
  if (!(scale >= 0)) throw std::invalid_argument("Time scale must be 0 or more");
  time_.timeScale = scale;
}

void Engine::SetFixedDeltaTime(float seconds) {
  if (!(seconds > 0) || std::isinf(seconds))
    throw std::invalid_argument("A fixed step lasts more than 0 seconds, got " + std::to_string(seconds));
  time_.fixedDeltaTime = seconds;
}

void Engine::SetMaximumFixedSteps(int steps) {
  if (steps < 1) throw std::invalid_argument("A frame takes at least 1 fixed step, got " + std::to_string(steps));
  maximumFixedSteps_ = steps;
}

void Engine::Tick(float dt) {
  if (!(dt >= 0)) throw std::invalid_argument("A frame cannot last less than 0 seconds");
  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  // At scale 0.5 a frame of 0.02 s adds 0.01 s to the scaled time and the full 0.02 s to the
  // unscaled time. The steps below read these values, so the clocks must advance first.
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;

  scenes_.ProcessPending();
  ReleaseUnusedAssets();
  RunFixedSteps();
  RunHooks(FramePhase::Physics);
  RunHooks(FramePhase::Animation);
  RunHooks(FramePhase::Tweens);
  RunStartsAndUpdates();
  routines_.Step();
  RunHooks(FramePhase::LateUpdate);
  // Last, so that an object destroyed during the frame stays valid for every phase before this
  // one.
  FlushDestroys();
}

void Engine::RunFixedSteps() {
  const double step = time_.fixedDeltaTime;
  fixedAccumulator_ += time_.deltaTime;
  // A frame a rounding error short of a whole number of steps still takes them: frames of 1/60 s
  // under a 1/60 s step take one step each, not now none and then two.
  const double whole = std::floor(fixedAccumulator_ / step + 1e-4);
  // The cap is applied while the number is still a double, so a huge quotient cannot overflow the
  // int.
  const int steps = static_cast<int>(std::min<double>(whole, maximumFixedSteps_));
  // When the cap cuts steps off, the whole remainder is dropped: 0.5 s under a 1/60 s step makes
  // 30 steps, 20 run and the accumulator restarts at 0. Otherwise the remainder carries over, and
  // max() removes the tiny negative left when the tolerance above granted a step slightly early.
  fixedAccumulator_ = steps < whole ? 0 : std::max(0.0, fixedAccumulator_ - steps * step);
  if (steps == 0) {
    physics_->Step(0);
    return;
  }
  for (int i = 0; i < steps; ++i) {
    time_.fixedTime += step;
    RunHooks(FramePhase::FixedUpdate);
    physics_->Step(time_.fixedDeltaTime);
  }
}

std::shared_ptr<AsyncOperation> Engine::UnloadUnusedAssets() {
  auto operation = std::make_shared<AsyncOperation>("");
  unusedAssetsRequests_.push_back(operation);
  return operation;
}

void Engine::AddUnusedAssetsReleaser(std::function<void()> releaser) {
  unusedAssetsReleasers_.push_back(std::move(releaser));
}

void Engine::ReleaseUnusedAssets() {
  if (unusedAssetsRequests_.empty()) return;
  // Taken out first, so a request made by a releaser waits for the next frame instead of being
  // completed by a release already under way.
  auto requests = std::move(unusedAssetsRequests_);
  unusedAssetsRequests_.clear();
  // One release serves every request of the frame.
  const auto releasers = unusedAssetsReleasers_;
  for (const auto& release : releasers) release();
  for (const auto& operation : requests) operation->Complete("");
}

SubscriptionId Engine::AddFrameHook(FramePhase phase, std::function<void(const Time&)> hook) {
  // The counter is raised before use, so the first id is 1.
  hooks_[static_cast<std::size_t>(phase)].push_back(std::make_unique<Hook>(Hook{++lastHookId_, std::move(hook)}));
  return lastHookId_;
}

void Engine::RemoveFrameHook(SubscriptionId id) {
  for (auto& list : hooks_)
    for (auto& hook : list)
      if (hook->id == id) {
        // Only marked here: erasing at once could destroy the function that is being called, or
        // shift the list under RunHooks.
        hook->removed = true;
        hooksRemoved_ = true;
      }
  if (runningHooks_ == 0) EraseRemovedHooks();
}

void Engine::EraseRemovedHooks() {
  if (!hooksRemoved_) return;
  for (auto& list : hooks_) std::erase_if(list, [](const std::unique_ptr<Hook>& h) { return h->removed; });
  hooksRemoved_ = false;
}

void Engine::RunHooks(FramePhase phase) {
  // Counts runs rather than holding a flag, because a hook may start another run; only the
  // outermost one erases. As a destructor does the counting down, a hook that throws still leaves
  // the count right.
  struct Running {
    explicit Running(Engine& engine) : engine(engine) { ++engine.runningHooks_; }
    ~Running() {
      if (--engine.runningHooks_ == 0) engine.EraseRemovedHooks();
    }
    Engine& engine;
  } running(*this);
  // By index, up to the hooks there were when the run began; each hook is its own allocation, so
  // one added meanwhile moves none of them.
  auto& list = hooks_[static_cast<std::size_t>(phase)];
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Looked up afresh each time, since a hook added meanwhile may have reallocated the list.
    Hook& hook = *list[i];
    if (!hook.removed) hook.fn(time_);
  }
}

void Engine::AddComponentObserver(ComponentObserver* observer) { observers_.push_back(observer); }

void Engine::RemoveComponentObserver(ComponentObserver* observer) { std::erase(observers_, observer); }

void Engine::ComponentAwoken(Component& component) {
  // Runs after Awake, so a component that stopped its updates there is never listed. It is listed
  // before the observers are told, so one that throws cannot keep it from updating.
  if (component.WantsUpdate() && !component.updatesStopped()) updatables_.push_back(MakeHandle(component));
  NotifyObservers([&component](ComponentObserver& o) { o.OnComponentAwake(component); });
}

void Engine::ComponentDestroying(Component& component) {
  NotifyObservers([&component](ComponentObserver& o) { o.OnComponentDestroying(component); });
}

template <class Notify>
void Engine::NotifyObservers(Notify&& notify) {
  // From a copy, as an observer may add or remove observers; the few there are fit in place, so a
  // scene's thousands of components cost no allocation each. One removed meanwhile is skipped.
  constexpr std::size_t kInPlace = 8;
  std::array<ComponentObserver*, kInPlace> few{};
  std::vector<ComponentObserver*> many;
  const std::size_t count = observers_.size();
  // Eight observers still fit in the array; a ninth switches to the vector copy.
  if (count <= kInPlace) {
    std::copy(observers_.begin(), observers_.end(), few.begin());
  } else {
    many = observers_;
  }
  ComponentObserver* const* observers = count <= kInPlace ? few.data() : many.data();
  for (std::size_t i = 0; i < count; ++i) {
    ComponentObserver* o = observers[i];
    if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) notify(*o);
  }
}

void Engine::QueueStart(Component& component) { startQueue_.push_back(MakeHandle(component)); }

void Engine::RunStartsAndUpdates() {
  // Leaves startQueue_ empty, with the capacity of the previous round. Components that a Start
  // call enables are queued there for the next frame and do not grow the list being walked.
  std::swap(starting_, startQueue_);
  for (auto& h : starting_)
    if (Component* c = h.Get()) c->RunStart();
  starting_.clear();

  // Components awoken during this pass join the list but wait for their Start next frame.
  const std::size_t count = updatables_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = updatables_[i].Get();
    // A component started just above is updated in the same frame. Each condition is checked at
    // its turn, as an earlier Update may have disabled, stopped or destroyed this one.
    if (c && !c->updatesStopped() && c->started() && c->isActiveAndEnabled()) c->RunUpdate();
  }
  // Only a destruction can leave a dead handle in the list, and only a stop a stopped one.
  if (table_->RemovedCount() != updatablesCheckedAt_ || updatesStopped_ != stoppedCheckedAt_) {
    // Done after the loop, where shifting the entries can no longer make an index skip a
    // component. The two counters spare the scan in frames where nothing was removed or stopped.
    std::erase_if(updatables_, [](const Handle<Component>& h) {
      const Component* c = h.Get();
      return !c || c->updatesStopped();
    });
    updatablesCheckedAt_ = table_->RemovedCount();
    stoppedCheckedAt_ = updatesStopped_;
  }
}

void Engine::Activate(GameObject& root) {
  if (root.lifecycleLive()) root.ActivateTree();
}

void Engine::QueueDestroy(GameObject& object) { destroyObjects_.push_back(MakeHandle(object)); }

void Engine::QueueDestroy(Component& component) {
  // Refused at the call, so the error reaches the caller rather than the flush at the end of the
  // frame.
  if (dynamic_cast<Transform*>(&component))
    throw std::invalid_argument("The transform of `" + component.gameObject().Path() + "` cannot be removed");
  destroyComponents_.push_back(MakeHandle(component));
}

void Engine::FlushDestroys() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    // Moved out because OnDestroy may queue more while this list is walked. An object queued by a
    // component's OnDestroy is still taken below in this round; a component queued by an object's
    // OnDestroy waits for the next round.
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& h : components)
      if (Component* c = h.Get()) DestroyImmediate(*c);
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& h : objects)
      if (GameObject* o = h.Get()) DestroyImmediate(*o);
  }
}

void Engine::DestroyImmediate(GameObject& object) {
  object.DestroyTree();
  object.ReleaseTree();
  // Ownership passes to this local, so the reset frees the object and `object` must not be used
  // after it.
  auto owned = object.TakeFromOwner();
  owned.reset();
}

void Engine::DestroyImmediate(Component& component) {
  if (dynamic_cast<Transform*>(&component))
    throw std::invalid_argument("The transform of `" + component.gameObject().Path() + "` cannot be removed");
  // The callbacks run while the component is still whole and in its object's list; the erase below
  // then frees it, and `component` dangles from there on.
  component.RunDestroy();
  component.ReleaseHandles();
  auto& list = component.gameObject().components_;
  std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

}  // namespace orvo::engine
