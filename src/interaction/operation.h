#pragma once
// The authored unit of interaction: when this trigger happens on this object and these
// requirements hold, run these reactions. The trigger is the list that holds the operation on its
// owner; the requirements are variable requirements, a condition collection and a few built-in
// tests; the reactions are a ReactionCollection, written in the operation or in a ReactionView of
// the scene.
#include <string>
#include <vector>

#include "content/record.h"
#include "interaction/operation_type.h"
#include "interaction/reaction_view.h"
#include "platform/engine/handle.h"

namespace orvo {

namespace engine {
class GameObject;
}  // namespace engine

class AReaction;
class ConditionCollection;
class IInteractable;
class InvokeEventData;
class Item;
class ReactionCollection;
class Requirement;

class Operation : public content::Record {
 public:
  using Type = OperationType;

  // Runs at most once per saved game: its uniqueId goes into the remembered ids when it runs.
  bool playOnce = false;
  // Authored and stable across runs, since the save remembers it.
  std::string uniqueId;
  // Names the run in every log line and is handed to every reaction.
  std::string description;
  std::vector<const Requirement*> requirements;
  const Item* requiredSelectedItem = nullptr;
  const Item* itemInInventory = nullptr;
  // When not blank, the text the owning message board must hold.
  std::string messageBoardText;
  const ConditionCollection* conditionCollection = nullptr;
  ReactionCollection* reactionCollection = nullptr;
  engine::Handle<ReactionView> reactionCollectionView;
  Type operationType = Type::Unknown;

  // Whether the operation may run now, testing in this order and failing at the first miss: the
  // requirements (global or current-story variables by scope), the conditions, the selected item,
  // the message board text, the item in the inventory, play-once. An error of a condition is
  // rethrown as "When checking `<description>`, exception: <message>" with the error nested.
  bool Check(IInteractable& interactable, const Item* selectedItem, const InvokeEventData* eventData) const;
  // Checks with the inventory's selected item and, when that passes, starts the collection. True
  // when the check passed, also when the collection was busy and only warned. A click with an item
  // selected raises ItemUsedOnInteractableIcon before the reactions start.
  bool CheckAndReact(IInteractable& interactable, const InvokeEventData* eventData) const;

  // The record's collection, else the view's; null with neither.
  ReactionCollection* GetReactionCollection() const;
  // The view's reactions when a view is set, else the record's (the view wins here, unlike
  // above). Neither: std::logic_error "Operation doesn't have reaction collection set. This is a
  // developer error.".
  const std::vector<AReaction*>& GetAllReactions() const;
  // UseInventoryItemOnMe when an item is required, else the collection's icon (record, then
  // view). Neither: std::logic_error "Reaction collection can't be null for conditions: "
  // + description.
  InteractionIcon ActionType() const;
  bool HasRequirements() const;
  const std::vector<const Requirement*>& GetAllRequirements() const { return requirements; }
  std::string Name() const { return name(); }
  void StopAndRevert(IInteractable& interactable) const;

  // Authoring: a new random id in the 36-character hyphenated GUID form.
  void GenerateUniqueId();
  void Reset() { GenerateUniqueId(); }

 private:
  const ReactionView* View() const { return reactionCollectionView.Get(); }
};

// What has operation lists: the interactable view, the message board and terminal views, items.
class IHasOperations {
 public:
  virtual ~IHasOperations() = default;
  // Every trigger list of the owner; absent lists are null.
  virtual std::vector<const std::vector<Operation*>*> AllOperations() const = 0;
  virtual engine::GameObject* SceneObject() const = 0;
};

}  // namespace orvo
