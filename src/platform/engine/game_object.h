#pragma once
// A node of a scene: name, layer, active flag, a transform, components and ordered children.
// Root objects are owned by their scene, children by their parent, components by their object.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine_object.h"
#include "platform/engine/transform.h"

namespace orvo::engine {

class Collider2D;
class Engine;
class Scene;

class GameObject : public EngineObject {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  Engine& engine() const { return *engine_; }
  Scene* scene() const { return scene_; }
  GameObject* parent() const { return parent_; }
  Transform& transform() const { return *transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool destroying() const { return destroying_; }

  // --- hierarchy ---
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject& child(std::size_t i) const { return *children_.at(i); }
  // Creates a child at the end of the list. In a loaded scene it is awoken at once.
  GameObject& CreateChild(std::string name);
  // Moves this object under `newParent` (or to the root of its scene when null), at the end.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  std::size_t SiblingIndex() const;
  // A descendant by names joined with "/" ("Room/Lamp1"), or null.
  GameObject* Find(std::string_view path) const;
  // Names from the root object down, joined with "/".
  std::string Path() const;

  // --- components ---
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitDepthFirst(includeInactive, [&](const GameObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitDepthFirst(includeInactive, [&](const GameObject& o) {
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // This object first, then its parents up to the root.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  // Visits this object and its descendants depth-first; the visitor returns false to stop.
  // Inactive objects (and their subtrees) are skipped unless `includeInactive`.
  void VisitDepthFirst(bool includeInactive, const std::function<bool(const GameObject&)>& visitor) const;

  // Destroys this object (and its children) at the end of the frame.
  void Destroy();

  // Objects are made by Scene::CreateObject and GameObject::CreateChild, which own them.
  GameObject(Engine& engine, Scene* scene, GameObject* parent, std::string name);

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  friend class Component;
  friend class PhysicsWorld;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component);
  void SetSceneRecursive(Scene* scene);
  // Life-cycle walks, driven by the engine.
  void ActivateTree();
  void DisableTree();
  void DestroyTree();
  void ReleaseTree();
  // The object's scene is loaded and no build batch is open: life-cycle calls may run.
  bool lifecycleReady() const;
  bool lifecycleLive() const { return lifecycleReady() && activeInHierarchy(); }
  std::unique_ptr<GameObject> TakeFromOwner();

  Engine* engine_;
  Scene* scene_;
  GameObject* parent_;
  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  // Its colliders that are in the physics world, which a move of the object must reach.
  std::vector<Collider2D*> worldColliders_;
};

}  // namespace orvo::engine
