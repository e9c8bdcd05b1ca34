/*
 * Finds, by the numbers in object names, the scene object that corresponds to a given one under a
 * new number. FindNewTarget tries three places in turn: beside the target, under a renumbered
 * sibling of its parent, and under a renumbered sibling of its grandparent. A search that finds
 * nothing throws CanNotFindSiblingException, which moves control on to the next place; after the
 * last one the error is logged and the target itself is returned.
 */
#include "interaction/find_new_target.h"

#include <regex>
#include <string_view>
#include <vector>

#include "framework/exceptions.h"
#include "platform/engine/scene.h"
#include "platform/log/log.h"

namespace orvo {

namespace {

using engine::GameObject;

// The objects that stand beside `object`, itself included, in child order.
std::vector<GameObject*> Siblings(const GameObject& object) {
  std::vector<GameObject*> siblings;
  // A root object has no parent, so its siblings are the roots of its scene; with neither parent
  // nor scene the list is empty.
  if (const GameObject* parent = object.parent()) {
    for (const auto& child : parent->children()) siblings.push_back(child.get());
  } else if (const engine::Scene* scene = object.scene()) {
    for (const auto& root : scene->rootObjects()) siblings.push_back(root.get());
  }
  return siblings;
}

GameObject& SiblingNamedLike(const GameObject& object, const std::string& name) {
  // A partial match is enough and the first in child order wins: "Slot2" also finds "Slot2_left".
  // The object itself is among the candidates.
  for (GameObject* sibling : Siblings(object))
    if (sibling->name().find(name) != std::string::npos) return *sibling;
  throw CanNotFindSiblingException("Couldn't find sibling of `" + object.name() + "` with proposed name `" + name +
                                   "`.");
}

GameObject* ChildNamed(const GameObject& object, std::string_view name) {
  for (const auto& child : object.children())
    if (child->name() == name) return child.get();
  return nullptr;
}

GameObject& Parent(const GameObject& object, std::string_view what) {
  if (GameObject* parent = object.parent()) return *parent;
  throw CanNotFindSiblingException("`" + object.name() + "` has no " + std::string(what) + ".");
}

// The first run of digits increased by one; a name without digits stays as it is.
std::string NextNumbered(const std::string& name) {
  static const std::regex digits("(\\d+)");
  std::smatch match;
  if (!std::regex_search(name, match, digits)) return name;
  const std::string next = std::to_string(std::stoll(match.str(1)) + 1);
  return match.prefix().str() + next + match.suffix().str();
}

GameObject& Cousin(const GameObject& target, int newValue) {
  const GameObject& parent = Parent(target, "parent");
  // For "Slot1" under "Panel1" and newValue 2, the uncle is the first sibling of the parent whose
  // name contains "Panel2", and the cousin is its child named exactly "Slot2".
  const GameObject& uncle = SiblingNamedLike(parent, RenumberName(parent.name(), newValue));
  const std::string cousinName = NextNumbered(target.name());
  if (GameObject* cousin = ChildNamed(uncle, cousinName)) return *cousin;
  throw CanNotFindSiblingException("Couldn't find target `" + cousinName + "`.");
}

GameObject& FarCousin(const GameObject& target, int newValue) {
  const GameObject& parent = Parent(target, "parent");
  const GameObject& grandparent = Parent(parent, "grandparent");
  const std::string grandparentName = RenumberName(grandparent.name(), newValue);
  const GameObject* farGrandparent = nullptr;
  try {
    farGrandparent = &SiblingNamedLike(grandparent, grandparentName);
  } catch (const CanNotFindSiblingException&) {
    throw CanNotFindSiblingException("Couldn't find far grandfather `" + grandparentName + "`.");
  }
  // With newValue 2, "Room1/Panel1/Slot1" leads to "Room2/Panel2/Slot2"; below the grandparent's
  // level the names must match exactly.
  const std::string uncleName = RenumberName(parent.name(), newValue);
  const GameObject* farUncle = ChildNamed(*farGrandparent, uncleName);
  if (!farUncle) throw CanNotFindSiblingException("Couldn't find proposed far uncle name`" + uncleName + "`.");
  const std::string cousinName = RenumberName(target.name(), newValue);
  if (GameObject* farCousin = ChildNamed(*farUncle, cousinName)) return *farCousin;
  throw CanNotFindSiblingException("Couldn't find proposed far cousin name`" + cousinName + "`.");
}

}  // namespace

std::string RenumberName(const std::string& name, int newValue) {
  // A newValue of 2 looks for "1" and turns "Slot1" into "Slot2"; just the first occurrence is
  // replaced, and a name without the old number comes back unchanged.
  const std::string from = std::to_string(newValue - 1);
  const std::size_t at = name.find(from);
  if (at == std::string::npos) return name;
  std::string renumbered = name;
  renumbered.replace(at, from.size(), std::to_string(newValue));
  return renumbered;
}

GameObject& FindNewTarget(GameObject& target, int newValue) {
  try {
    // In a scene, a name without the old number is searched for unchanged and so matches at least
    // the target itself, which ends the search here.
    return SiblingNamedLike(target, RenumberName(target.name(), newValue));
  } catch (const CanNotFindSiblingException&) {
  }
  try {
    return Cousin(target, newValue);
  } catch (const CanNotFindSiblingException&) {
  }
  try {
    return FarCousin(target, newValue);
  } catch (const CanNotFindSiblingException& error) {
    log::Error(error.what());
  }
  return target;
}

}  // namespace orvo
