#pragma once
// The operation records, their two collections and the reaction view under their content names.
#include <string_view>

#include "interaction/operation_type.h"

namespace orvo {

namespace content {
class FieldReader;
class TypeRegistry;
}  // namespace content

// "Operation", "ConditionCollection", "ReactionCollection", "OperationTypeAndReaction" and the
// component "ReactionView".
void RegisterOperationTypes(content::TypeRegistry& registry);
// The operation fields of GameSettings: defaultReactions, defaultOperationOnItemUseZoom and
// defaultOperationOnItemUse. After RegisterSettingsTypes.
void RegisterOperationSettingsFields(content::TypeRegistry& registry);
// The operation lists of Item: onSelect and onDeselect. After RegisterInventoryTypes.
void RegisterOperationItemFields(content::TypeRegistry& registry);

// An operation type by name ("OnClick") or number, for every record that names one.
void ReadOperationType(content::FieldReader& reader, std::string_view name, OperationType& field);

}  // namespace orvo
