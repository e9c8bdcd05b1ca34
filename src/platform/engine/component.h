#pragma once
// Components give scene objects their behaviour. The engine drives their life cycle:
//   Awake      once, when the object is first active in the hierarchy (or at once when added to an
//              active object);
//   OnEnable / OnDisable   whenever the component becomes active-and-enabled or stops being so;
//   Start      once, before the component's first Update;
//   Update     every frame while active and enabled;
//   OnDestroy  once, when the component or its object is destroyed (only if it was awoken).
// The physics world also tells the components of a collider's object when another collider starts
// or stops touching it (see physics_world.h).
#include <string_view>

#include "platform/engine/engine_object.h"

namespace orvo::engine {

class Collider2D;
class Engine;
class GameObject;
class PhysicsWorld;
class Scene;
class Transform;

class Component : public EngineObject {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool destroying() const { return destroying_; }
  // It stopped its updates for good (StopUpdates).
  bool updatesStopped() const { return updatesStopped_; }

  // A name for logs and for content; derived classes registered with the content loader return
  // their content type name.
  virtual std::string_view TypeName() const { return "Component"; }

  // Removes this component from its object at the end of the frame.
  void Destroy();

  // Components are made by GameObject::AddComponent, which owns them.
  explicit Component(GameObject& owner);

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}
  // Whether the engine calls Update at all; components without per-frame work return false so the
  // frame loop skips them.
  virtual bool WantsUpdate() const { return true; }
  // For a component whose per-frame work is over for good: Update is not called again, from the
  // next frame on, and the component leaves the frame loop's list.
  void StopUpdates();

  // `other` is the collider of the other object; a trigger contact is one where either collider
  // is a trigger.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
  virtual void OnCollisionExit2D(Collider2D& /*other*/) {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class PhysicsWorld;

  void RunAwake();
  void RunEnable();
  void RunDisable();
  void RunStart();
  void RunUpdate();
  void RunDestroy();

  GameObject* owner_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ = false;
  bool startQueued_ = false;
  bool updatesStopped_ = false;
};

}  // namespace orvo::engine
