/*
 * Gates the life-cycle callbacks by state flags and logs what they throw instead of passing it on.
 * The Run methods other than RunUpdate check the flags and record the new state before they call a
 * callback, so a nested or repeated call returns early. RunAwake also hands the component to the
 * engine, RunEnable queues its Start, and RunUpdate relies on the engine having checked the
 * component first.
 */
#include "platform/engine/component.h"

#include <exception>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace orvo::engine {

namespace {
// A failing component callback is logged and the frame goes on, as a game engine does: one broken
// object must not stop the scene, the frame loop or the other components.
template <class F>
void Guarded(const Component& component, const char* callback, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    log::Error("`" + component.gameObject().Path() + "` (" + std::string(component.TypeName()) + ") failed in " +
               callback + ":");
    log::Exception(e);
  } catch (...) {
    log::Error("`" + component.gameObject().Path() + "` (" + std::string(component.TypeName()) + ") failed in " +
               callback + " with an unknown error");
  }
}
}  // namespace

Component::Component(GameObject& owner) : EngineObject(owner.objectTable()), owner_(&owner) {}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && awoken_ && !destroying_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an object that is not live only the flag changes; RunEnable reads it when the object is
  // activated later.
  if (!owner_->lifecycleLive()) return;
  if (enabled) {
    RunEnable();
  } else {
    RunDisable();
  }
}

void Component::Destroy() { engine().QueueDestroy(*this); }

void Component::StopUpdates() {
  if (updatesStopped_) return;
  updatesStopped_ = true;
  engine().UpdatesStopped();
}

void Component::RunAwake() {
  if (awoken_ || destroying_) return;
  awoken_ = true;
  Guarded(*this, "Awake", [&] { Awake(); });
  // Guarded apart from Awake, so a component whose Awake threw still reaches the update list and
  // the observers.
  Guarded(*this, "Awake", [&] { engine().ComponentAwoken(*this); });
}

void Component::RunEnable() {
  if (!awoken_ || enabledCalled_ || !enabled_ || destroying_) return;
  enabledCalled_ = true;
  Guarded(*this, "OnEnable", [&] { OnEnable(); });
  // Queued at every enable until Start has run: RunStart drops a component that was disabled while
  // it waited, and the next enable queues it again. A double entry does no harm, as started_ stops
  // the second.
  if (!started_) engine().QueueStart(*this);
}

void Component::RunDisable() {
  if (!enabledCalled_) return;
  enabledCalled_ = false;
  Guarded(*this, "OnDisable", [&] { OnDisable(); });
}

void Component::RunStart() {
  if (started_ || !isActiveAndEnabled()) return;
  started_ = true;
  Guarded(*this, "Start", [&] { Start(); });
}

void Component::RunUpdate() {
  Guarded(*this, "Update", [&] { Update(); });
}

void Component::RunDestroy() {
  if (destroying_) return;
  // OnDisable comes before destroying_ is set; from then on RunAwake and RunEnable refuse, so
  // nothing can revive the component.
  RunDisable();
  destroying_ = true;
  if (awoken_) {
    Guarded(*this, "OnDestroy", [&] { engine().ComponentDestroying(*this); });
    Guarded(*this, "OnDestroy", [&] { OnDestroy(); });
  }
}

}  // namespace orvo::engine
