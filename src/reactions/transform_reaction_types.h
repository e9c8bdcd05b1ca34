#pragma once
// The transform reactions and their companion FollowObject under their content names:
//
//   {"type": "PositionToggleReaction", "target": {"object": "Room/Drawer"}, "togglePositions": [
//     {"type": "PositionToggle", "whenAtPosition": {"object": "Room/Drawer Shut"},
//      "moveToPosition": {"object": "Room/Drawer Open"}, "time": 0.5, "waitTillFinish": true}]}
//   {"type": "MoveOrRotateByReaction", "target": {"object": "Room/Lever"}, "zRotateBy": 45,
//    "interpolateTime": 0.5, "easeType": "InOutSine", "waitTillFinish": true}
//
// Eases, loop types and path kinds are the tween library's (interaction/tween_names.h). A reaction
// whose target the situation cannot supply must name one, a toggle must have places, a path two
// points at least: otherwise the load fails at that field.
namespace orvo {

namespace content {
class TypeRegistry;
}  // namespace content

// "SwapReaction", "PositionReaction", "PositionToggle", "PositionToggleReaction",
// "MoveOrRotateByReaction", "ScaleReaction", "PathReaction", "ParentReaction", "OrderReaction",
// "ObjectShakeReaction" and "FollowObject".
void RegisterTransformReactionTypes(content::TypeRegistry& registry);

}  // namespace orvo
