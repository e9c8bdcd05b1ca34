#pragma once
// The interactable's remember view and the snapshot under their content names:
//
//   {"type": "RememberInteractableView", "activeOnStart": true}   beside an InteractableView
//   {"type": "Snapshot", "description": "Before the puzzle", "takeSnapShotOnInit": true,
//    "takeSceneObjectsSnapshot": true, "includeAllChildren": true, "takeVariablesSnapshot": false,
//    "allLevelsVariables": {"asset": "Assets/Game/Story Variables.asset"}}
namespace orvo {

namespace content {
class TypeRegistry;
}

void RegisterRememberInteractionTypes(content::TypeRegistry& registry);

}  // namespace orvo
