#pragma once
// The transform reactions' room (see reaction_stage.h); its Button is the interactable, and the
// reactions under test are the ones of its on-click operation "press".
//
//   Room
//     Button  (the interactable)              Point (1, 3, 0) turned 45°       Big     scale (3, 3, 1)
//     A (0, 0, 0)  sprite                      Shut (0, 0, 0)   Open (3, 0, 0)  C       (-1, 2.5, 0)
//     B (4, 2, 0)  sprite, turned 90°, scale 2 W1 (2, 0, 0)  W2 (2, 2, 0)  W3 (0, 2, 0)
//     Shelf (10, 0, 0) { Book (11, 0, 0) }     Tray (20, 0, 0): a collision list holding
//                                              Tile1 (tag "red") and Tile2 (tag "blue")
#include <string>

#include "reactions/reaction_stage.h"

namespace orvo::test {

constexpr const char* kRoomObjects = R"(
  {"name": "A", "components": [{"type": "SpriteRenderer"}]},
  {"name": "B", "position": [4, 2, 0], "rotation": [0, 0, 90], "scale": [2, 2, 1],
   "components": [{"type": "SpriteRenderer", "sortingOrder": 2}]},
  {"name": "C", "position": [-1, 2.5, 0]},
  {"name": "Point", "position": [1, 3, 0], "rotation": [0, 0, 45]},
  {"name": "Big", "scale": [3, 3, 1]},
  {"name": "Shut"}, {"name": "Open", "position": [3, 0, 0]},
  {"name": "W1", "position": [2, 0, 0]}, {"name": "W2", "position": [2, 2, 0]}, {"name": "W3", "position": [0, 2, 0]},
  {"name": "Shelf", "position": [10, 0, 0], "children": [{"name": "Book", "position": [1, 0, 0]}]},
  {"name": "Tray", "position": [20, 0, 0], "components": [
    {"type": "CollisionList", "ComponentName": "Tile"},
    {"type": "BoxCollider2D", "size": [4, 4], "isTrigger": true}, {"type": "Rigidbody2D", "bodyType": "Kinematic"}]},
  {"name": "Tile1", "position": [19, 0, 0], "components": [
    {"type": "CollisionListTag", "collisionListTag": "red", "overrideObjectName": "Tile"},
    {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "Rigidbody2D", "bodyType": "Kinematic"}]},
  {"name": "Tile2", "position": [21, 0, 0], "components": [
    {"type": "CollisionListTag", "collisionListTag": "blue", "overrideObjectName": "Tile"},
    {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "Rigidbody2D", "bodyType": "Kinematic"}]}
)";

// The room's scene file with `reactions` (a JSON list) in the button's operation and `more`
// objects (a JSON list's inside, may be empty) beside the room's own.
inline std::string RoomScene(const std::string& reactions, const std::string& more = "") {
  return RoomOf(PressButton(reactions) + "," + kRoomObjects + (more.empty() ? "" : "," + more));
}

struct TransformRoom : ReactionStage {
  explicit TransformRoom(const std::string& sceneText) : ReactionStage("interaction", sceneText) {
    Frames(1);  // the tray's physics finds the tiles inside it
  }
};

}  // namespace orvo::test
