/*
 * Owns a scene's root objects in order, creates and looks them up, and hands a root over to
 * another scene through Detach on the old one and Adopt on the new.
 */
#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace orvo::engine {

Scene::Scene(Engine& engine, std::string name, std::string path)
    : EngineObject(engine.objectTable()), engine_(&engine), name_(std::move(name)), path_(std::move(path)) {}

Scene::~Scene() { roots_.clear(); }

GameObject& Scene::CreateObject(std::string name) {
  auto object = std::make_unique<GameObject>(*engine_, this, nullptr, std::move(name));
  GameObject& ref = *object;
  // Stored before activation, so code that activation runs already finds the object among the
  // roots; `ref` stays valid because only the pointer moves.
  roots_.push_back(std::move(object));
  if (ref.lifecycleLive()) ref.ActivateTree();
  return ref;
}

GameObject* Scene::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name() != first) continue;
    if (slash == std::string_view::npos) return root.get();
    // For "A/B/C", `first` is "A" and the root searches for "B/C"; on a miss the next root named
    // "A" is tried.
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::VisitObjects(bool includeInactive, const std::function<bool(const GameObject&)>& visitor) const {
  bool go = true;
  for (const auto& root : roots_) {
    // `go` keeps the visitor's last answer, so a false also stops the walk over later roots.
    root->VisitDepthFirst(includeInactive, [&](const GameObject& o) { return go = visitor(o); });
    if (!go) return;
  }
}

std::unique_ptr<GameObject> Scene::Detach(GameObject& root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> root) {
  root->parent_ = nullptr;
  root->SetSceneRecursive(this);
  roots_.push_back(std::move(root));
}

}  // namespace orvo::engine
