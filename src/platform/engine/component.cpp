#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace orvo::engine {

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
  if (!owner_->lifecycleLive()) return;
  if (enabled) {
    RunEnable();
  } else {
    RunDisable();
  }
}

void Component::Destroy() { engine().QueueDestroy(*this); }

void Component::RunAwake() {
  if (awoken_ || destroying_) return;
  awoken_ = true;
  Awake();
  engine().ComponentAwoken(*this);
}

void Component::RunEnable() {
  if (!awoken_ || enabledCalled_ || !enabled_ || destroying_) return;
  enabledCalled_ = true;
  OnEnable();
  if (!started_) engine().QueueStart(*this);
}

void Component::RunDisable() {
  if (!enabledCalled_) return;
  enabledCalled_ = false;
  OnDisable();
}

void Component::RunStart() {
  if (started_ || !isActiveAndEnabled()) return;
  started_ = true;
  Start();
}

void Component::RunUpdate() { Update(); }

void Component::RunDestroy() {
  if (destroying_) return;
  RunDisable();
  destroying_ = true;
  if (awoken_) {
    engine().ComponentDestroying(*this);
    OnDestroy();
  }
}

}  // namespace orvo::engine
