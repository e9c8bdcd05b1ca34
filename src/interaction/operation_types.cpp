/*
 * Teaches the type registry how to fill operations, their collections and the reaction view from
 * content fields. Registration only stores the readers; they run later, when a record or component
 * of that type is read. Operation fields of items and game settings are added as extensions to
 * those records from here, so their own registration need not know about operations. The field
 * names are the keys content is written with, so changing one cuts off existing content.
 */
#include "interaction/operation_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "framework/settings/game_settings.h"
#include "interaction/condition.h"
#include "interaction/condition_collection.h"
#include "interaction/operation.h"
#include "interaction/reaction.h"
#include "interaction/reaction_collection.h"
#include "interaction/reaction_view.h"
#include "inventory/item.h"
#include "state/requirement.h"

namespace orvo {

namespace {

using content::FieldReader;

void ReadInteractionIcon(FieldReader& r, std::string_view name, InteractionIcon& field) {
  r.ReadEnum(name, field, InteractionIconNames());
}

// The play-once test comes after the reads because it needs both playOnce and uniqueId. An id made
// only of spaces, tabs or line breaks counts as missing, just like an empty one.
void ReadOperation(Operation& o, FieldReader& r) {
  r.Read("playOnce", o.playOnce);
  r.Read("uniqueId", o.uniqueId);
  r.Read("description", o.description);
  r.Read("requirements", o.requirements);
  r.Read("requiredSelectedItem", o.requiredSelectedItem);
  r.Read("itemInInventory", o.itemInInventory);
  r.Read("messageBoardText", o.messageBoardText);
  r.Read("conditionCollection", o.conditionCollection);
  r.Read("reactionCollection", o.reactionCollection);
  r.Read("reactionCollectionView", o.reactionCollectionView);
  ReadOperationType(r, "operationType", o.operationType);
  // The save remembers a play-once operation by its id: without one, every such operation
  // would count as run once any of them ran.
  if (o.playOnce && o.uniqueId.find_first_not_of(" \t\r\n") == std::string::npos)
    r.Fail("uniqueId",
           "a play-once operation needs a uniqueId (a GUID such as \"3f2b…\") that no other operation has");
}

}  // namespace

void ReadOperationType(FieldReader& reader, std::string_view name, OperationType& field) {
  reader.ReadEnum(name, field, OperationTypeNames());
}

void RegisterOperationTypes(content::TypeRegistry& registry) {
  registry.Record<Operation>("Operation", ReadOperation);
  registry.Record<ConditionCollection>("ConditionCollection", [](ConditionCollection& c, FieldReader& r) {
    r.Read("conditions", c.conditions);
  });
  // The icon read here is what Operation::ActionType reports when the operation requires no
  // selected item.
  registry.Record<ReactionCollection>("ReactionCollection", [](ReactionCollection& c, FieldReader& r) {
    r.Read("reactions", c.reactions);
    ReadInteractionIcon(r, "interactionIcon", c.interactionIcon);
  });
  registry.Record<OperationTypeAndReaction>("OperationTypeAndReaction",
                                            [](OperationTypeAndReaction& entry, FieldReader& r) {
                                              ReadOperationType(r, "operationType", entry.operationType);
                                              r.Read("reactions", entry.reactions);
                                            });
  // An operation that points at this view runs the view's collection only when it has none of its
  // own.
  registry.Component<ReactionView>("ReactionView", [](ReactionView& view, FieldReader& r) {
    r.Read("reactionCollection", view.reactionCollection);
  });
}

// Each list is read together with the trigger kind that belongs to it, spelled as in the operation
// type names; a renamed kind must be changed here too.
void RegisterOperationItemFields(content::TypeRegistry& registry) {
  registry.ExtendRecord<Item>([](Item& item, FieldReader& r) {
    r.Read("onSelect", item.onSelect, {"operationType", "OnSelectItem"});
    r.Read("onDeselect", item.onDeselect, {"operationType", "OnDeselectItem"});
  });
}

void RegisterOperationSettingsFields(content::TypeRegistry& registry) {
  // The order of defaultReactions matters, since GetDefaultReactionsFor takes the first entry of a
  // type.
  registry.ExtendRecord<GameSettings>([](GameSettings& s, FieldReader& r) {
    r.Read("defaultReactions", s.defaultReactions);
    r.Read("defaultOperationOnItemUseZoom", s.defaultOperationOnItemUseZoom);
    r.Read("defaultOperationOnItemUse", s.defaultOperationOnItemUse);
  });
}

}  // namespace orvo
