/*
 * Implements the scene tree, in which a node owns its components and children. SetActive and
 * SetParent compare the object's state before and after a change, and walk the subtree with
 * ActivateTree or DisableTree only when it differs. Activation needs a loaded scene and no open
 * build batch; until then only the state is stored. Destruction is split up: DestroyTree runs the
 * callbacks, ReleaseTree empties the handles, and the destructor frees the memory.
 */
#include "platform/engine/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/scene.h"

namespace orvo::engine {

GameObject::GameObject(Engine& engine, Scene* scene, GameObject* parent, std::string name)
    : EngineObject(engine.objectTable()), engine_(&engine), scene_(scene), parent_(parent), name_(std::move(name)) {
  auto transform = std::make_unique<Transform>(*this);
  // The raw pointer stays valid as components_ grows, because the vector moves only the owning
  // pointers.
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Children and components go without callbacks here; the engine has already run them when the
  // object was destroyed through it.
  children_.clear();
  // Clearing in the body keeps the other members alive meanwhile; left to member destruction,
  // worldColliders_, declared last, would go first.
  components_.clear();
}

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  if (!worldColliders_.empty()) engine_->physics().LayerChanged(*this);
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

bool GameObject::lifecycleReady() const {
  return scene_ && scene_->isLoaded() && !engine_->building() && !destroying_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent both readings are false, so the flag changes without callbacks.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  const bool now = activeInHierarchy();
  if (!lifecycleReady() || was == now) return;
  if (now) {
    ActivateTree();
  } else {
    DisableTree();
  }
}

GameObject& GameObject::CreateChild(std::string name) {
  auto child = std::make_unique<GameObject>(*engine_, scene_, this, std::move(name));
  GameObject& ref = *child;
  // Stored before activation, so callbacks already find the child in its parent's list.
  children_.push_back(std::move(child));
  if (ref.lifecycleLive()) ref.ActivateTree();
  return ref;
}

// Hands ownership to the caller and finds the owning list through parent_, so it must run before
// parent_ is changed.
std::unique_ptr<GameObject> GameObject::TakeFromOwner() {
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    auto owned = std::move(*it);
    siblings.erase(it);
    return owned;
  }
  return scene_->Detach(*this);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (const GameObject* p = newParent; p; p = p->parent_)
    if (p == this) throw std::invalid_argument("Cannot make `" + name_ + "` a child of its own descendant");
  // Read before the move, since afterwards the same calls would go through the new parents.
  const Vector3 worldPosition = transform_->position();
  const Quaternion worldRotation = transform_->rotation();
  const Vector3 worldScale = transform_->lossyScale();
  const bool was = activeInHierarchy() && lifecycleReady();

  auto owned = TakeFromOwner();
  parent_ = newParent;
  if (newParent) {
    SetSceneRecursive(newParent->scene_);
    newParent->children_.push_back(std::move(owned));
  } else {
    scene_->Adopt(std::move(owned));
  }
  // Its pose is now taken through other parents, and its colliders may belong to another body.
  transform_->Changed();
  engine_->physics().HierarchyChanged();
  if (worldPositionStays) {
    transform_->SetPosition(worldPosition);
    transform_->SetRotation(worldRotation);
    const Vector3 parentScale = newParent ? newParent->transform().lossyScale() : Vector3{1, 1, 1};
    // World scale 6 under a parent scale of 2 becomes local 3; a zero parent scale leaves 6
    // instead of dividing.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_->SetLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                               div(worldScale.z, parentScale.z)});
  }
  // Judged again after the move because the new parent may be inactive or in a scene that is not
  // loaded; moving between two live places runs no callbacks.
  const bool now = activeInHierarchy() && lifecycleReady();
  if (now && !was) ActivateTree();
  if (was && !now) DisableTree();
}

std::size_t GameObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  std::size_t start = 0;
  while (start < path.size()) {
    // For "Room/Lamp1" the parts are [0, 4) and [5, 10). An empty path returns this object, and a
    // trailing slash changes nothing.
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    const GameObject* next = nullptr;
    for (const auto& c : current->children_)
      if (c->name_ == part) {
        // The first child of that name wins; a later namesake is not tried if the rest of the path
        // fails.
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
    start = end + 1;
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  // Measured first and written from the end, so a deep object's path is one allocation.
  std::size_t size = name_.size();
  for (const GameObject* p = parent_; p; p = p->parent_) size += p->name_.size() + 1;
  std::string path(size, '/');
  std::size_t end = size;
  for (const GameObject* o = this; o; o = o->parent_) {
    // "Room/Lamp1" has size 10: Lamp1 goes in at 5, end steps over the slash to 4, and Room lands
    // at 0.
    end -= o->name_.size();
    path.replace(end, o->name_.size(), o->name_);
    if (end > 0) --end;
  }
  return path;
}

void GameObject::VisitDepthFirst(bool includeInactive, const std::function<bool(const GameObject&)>& visitor) const {
  // Iterative, with an explicit stack, so deep trees cannot overflow and the visitor can stop.
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (!visitor(*o)) return;
    // Pushed in reverse so that the first child is popped, and visited, first.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
}

void GameObject::Destroy() { engine_->QueueDestroy(*this); }

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  components_.push_back(std::move(component));
  // Otherwise the component stays unawakened until ActivateTree reaches this object.
  if (lifecycleLive()) {
    ref.RunAwake();
    ref.RunEnable();
  }
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void GameObject::ActivateTree() {
  // Tested again at every level, so an inactive child keeps its whole subtree out of the walk.
  if (!lifecycleLive()) return;
  // Index loops: a callback may add components or children, which then join this walk.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    c.RunAwake();
    c.RunEnable();
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ActivateTree();
}

// Has no liveness test of its own: callers run it once the object has already stopped being live,
// and such a test would end the walk at once.
void GameObject::DisableTree() {
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RunDisable();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->DisableTree();
}

void GameObject::DestroyTree() {
  if (destroying_) return;
  // Set before the callbacks, so a nested call returns early and lifecycleReady is false: a
  // component they add here is not awoken.
  destroying_ = true;
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RunDestroy();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->DestroyTree();
}

// Frees nothing; the objects stay in memory while their handles already read as empty.
void GameObject::ReleaseTree() {
  for (auto& c : components_) c->ReleaseHandles();
  for (auto& c : children_) c->ReleaseTree();
  ReleaseHandles();
}

}  // namespace orvo::engine
