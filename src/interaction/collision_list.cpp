/*
 * Keeps a record of the objects inside a trigger area from the physics enter and exit
 * notifications. Both notifications filter with Counts, change the record and then announce the
 * change, so listeners that query the list already see the new contents. Entries are handles, and
 * the queries skip those whose object or tag has gone.
 */
#include "interaction/collision_list.h"

#include <algorithm>

#include "framework/game_events.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/game_object.h"

namespace orvo {

std::vector<engine::GameObject*> CollisionList::currentCollisions() const {
  std::vector<engine::GameObject*> out;
  for (const Inside& entry : inside_)
    if (engine::GameObject* object = entry.object.Get()) out.push_back(object);
  return out;
}

std::vector<CollisionListTag*> CollisionList::CurrentCollisionListTags() const {
  std::vector<CollisionListTag*> out;
  for (const Inside& entry : inside_)
    if (CollisionListTag* tag = entry.tag.Get()) out.push_back(tag);
  return out;
}

std::vector<CollisionList*> CollisionList::NeighboursLists() const {
  std::vector<CollisionList*> out;
  for (const auto& neighbour : neighboursLists)
    if (CollisionList* list = neighbour.Get()) out.push_back(list);
  return out;
}

// Compares identity, not names, so several objects of the same name can be inside together.
bool CollisionList::Contains(const engine::GameObject& object) const {
  return std::any_of(inside_.begin(), inside_.end(), [&](const Inside& entry) { return entry.object.Get() == &object; });
}

bool CollisionList::Counts(const engine::GameObject& object) const {
  if (object.name() == ComponentName) return true;
  const CollisionListTag* tag = object.GetComponent<CollisionListTag>();
  return tag && tag->overrideObjectName == ComponentName;
}

void CollisionList::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& object = other.gameObject();
  // A repeated enter for an object already inside adds no second entry and announces nothing.
  if (!Counts(object) || Contains(object)) return;
  // Objects that went without leaving (destroyed with no life-cycle calls) make room.
  std::erase_if(inside_, [](const Inside& entry) { return !entry.object; });
  // The tag is recorded at entry. One added while the object is inside does not show up in
  // CurrentCollisionListTags until it enters again.
  const CollisionListTag* tag = object.GetComponent<CollisionListTag>();
  inside_.push_back({engine::MakeHandle(object), engine::Handle<CollisionListTag>(tag)});
  GameEvents::current().CollisionListUpdateEvent(*this, ChangeComparer::Increased);
}

void CollisionList::OnTriggerExit2D(engine::Collider2D& other) {
  const engine::GameObject& object = other.gameObject();
  if (!Counts(object)) return;
  const auto it =
      std::find_if(inside_.begin(), inside_.end(), [&](const Inside& entry) { return entry.object.Get() == &object; });
  // An exit without a recorded entry is not announced, so each Decreased stands for an entry
  // really removed.
  if (it == inside_.end()) return;
  inside_.erase(it);
  GameEvents::current().CollisionListUpdateEvent(*this, ChangeComparer::Decreased);
}

}  // namespace orvo
