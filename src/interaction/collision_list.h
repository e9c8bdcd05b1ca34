#pragma once
// A trigger area of a scene that keeps the objects currently inside it: puzzles use collision
// lists as slots and nodes, conditions count and test what is inside, and every change is
// announced with GameEvents::CollisionListUpdate. Its object carries a 2D trigger collider; the
// physics world's trigger notifications drive it.
//
// An object counts for a list when its name is the list's ComponentName, or when it carries a
// CollisionListTag whose overrideObjectName is. Objects that do not count are ignored silently.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace orvo {

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

// Marks an object that may enter collision lists.
class CollisionListTag final : public engine::Component {
 public:
  explicit CollisionListTag(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "CollisionListTag"; }

  std::string collisionListTag;    // what CollisionCountCondition counts by
  std::string overrideObjectName;  // counts for the list of this ComponentName, whatever the name

 protected:
  bool WantsUpdate() const override { return false; }
};

class CollisionList final : public engine::Component {
 public:
  explicit CollisionList(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "CollisionList"; }

  // Authored: the lists next to this one, for the connection walk of the conditions.
  std::vector<engine::Handle<CollisionList>> neighboursLists;
  // Authored: the name an object must have (or override to) to count.
  std::string ComponentName;

  // The objects inside, in order of entry, without repeats.
  std::vector<engine::GameObject*> currentCollisions() const;
  // The tags of the objects inside that carry one, in order of entry.
  std::vector<CollisionListTag*> CurrentCollisionListTags() const;
  std::vector<CollisionList*> NeighboursLists() const;
  bool Contains(const engine::GameObject& object) const;
  bool Counts(const engine::GameObject& object) const;

 protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  bool WantsUpdate() const override { return false; }

 private:
  struct Inside {
    engine::Handle<engine::GameObject> object;
    engine::Handle<CollisionListTag> tag;  // empty when the object came in without one
  };
  std::vector<Inside> inside_;
};

}  // namespace orvo
