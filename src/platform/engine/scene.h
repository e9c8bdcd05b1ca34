#pragma once
// A scene: a named set of root objects that was loaded from a content file (or made in code).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_object.h"
#include "platform/engine/game_object.h"

namespace orvo::engine {

class Engine;

class Scene : public EngineObject {
 public:
  ~Scene() override;

  // The file name without its extension ("Room" for "Assets/Game/Scenes/Room.scene").
  const std::string& name() const { return name_; }
  // Content-relative path ("Assets/Game/Scenes/Room.scene"); empty for scenes made in code.
  const std::string& path() const { return path_; }
  bool isLoaded() const { return loaded_; }
  Engine& engine() const { return *engine_; }

  const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return roots_; }
  std::size_t rootCount() const { return roots_.size(); }
  // A new root object at the end. In a loaded scene it is awoken at once.
  GameObject& CreateObject(std::string name);
  // An object by names from the root down joined with "/", or null.
  GameObject* Find(std::string_view path) const;

  // Every object of the scene, depth-first, roots in order.
  void VisitObjects(bool includeInactive, const std::function<bool(const GameObject&)>& visitor) const;

  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = true) const {
    std::vector<T*> out;
    for (const auto& root : roots_)
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }

  Scene(Engine& engine, std::string name, std::string path);

 private:
  friend class Engine;
  friend class GameObject;
  friend class SceneManager;

  std::unique_ptr<GameObject> Detach(GameObject& root);
  void Adopt(std::unique_ptr<GameObject> root);

  Engine* engine_;
  std::string name_;
  std::string path_;
  bool loaded_ = false;
  bool unloading_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace orvo::engine
