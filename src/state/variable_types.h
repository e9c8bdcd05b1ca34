#pragma once
// The variable catalogue and the requirement under their content names.
//
//   {"type": "AllLevelsVariables",
//    "globalCategory": {"id": "global",
//                       "conditions": [{"id": "doorOpen", "defaultState": false}],
//                       "childCategories": [{"id": "hall", "conditions": [], "childCategories": []}]}}
//
//   {"type": "Requirement", "allLevelsVariables": {"asset": "Assets/Game/Story.asset"},
//    "scope": "Global", "categoryId": "hall", "conditionId": "doorOpen", "requiredState": true}
//
// Categories and variables are values of their catalogue, not records: they carry no "type"
// (an author may still write "Category" or "Variable"), nothing refers to them, and their "id" is
// the authored id, which may repeat in another category. Each needs a non-blank "id".
namespace orvo {

namespace content {
class TypeRegistry;
}

void RegisterVariableTypes(content::TypeRegistry& registry);
// GameSettings' globalVariables. After RegisterSettingsTypes.
void RegisterVariableSettingsFields(content::TypeRegistry& registry);

}  // namespace orvo
