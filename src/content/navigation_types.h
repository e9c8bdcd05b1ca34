#pragma once
// Navigation areas and agents under their content names:
//
//   {"type": "NavigationArea", "polygons": [
//     {"type": "NavigationPolygon", "points": [[-8, -3], [8, -3], [8, 1], [-8, 1]],
//      "holes": [[[-1, -2], [1, -2], [1, 0], [-1, 0]]]},
//     {"type": "NavigationPolygon", "areaId": "bridge", "enabled": false, "points": [ … ]}]}
//   {"type": "NavigationAgent", "area": {"object": "Room/Floor"}, "speed": 3, "acceleration": 8,
//    "stoppingDistance": 0, "autoBraking": true}
//
// Points are in the area object's local space. A polygon with an "areaId" can be switched off and
// on while the game runs.
namespace orvo::content {

class TypeRegistry;

void RegisterNavigationTypes(TypeRegistry& registry);

}  // namespace orvo::content
