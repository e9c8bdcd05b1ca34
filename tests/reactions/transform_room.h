#pragma once
// A room built from text for the transform reactions, on a real engine whose frames move the tweens,
// the physics and the timer service together (the timer reads the engine's scaled clock, as the
// game's timer view does). Its Button is the interactable; the reactions under test are the ones of
// its on-click operation "press".
//
//   Room
//     Button  (the interactable)              Point (1, 3, 0) turned 45°       Big     scale (3, 3, 1)
//     A (0, 0, 0)  sprite                      Shut (0, 0, 0)   Open (3, 0, 0)  C       (-1, 2.5, 0)
//     B (4, 2, 0)  sprite, turned 90°, scale 2 W1 (2, 0, 0)  W2 (2, 2, 0)  W3 (0, 2, 0)
//     Shelf (10, 0, 0) { Book (11, 0, 0) }     Tray (20, 0, 0): a collision list holding
//                                              Tile1 (tag "red") and Tile2 (tag "blue")
#include <cmath>
#include <string>
#include <vector>

#include "content/assets.h"
#include "content/engine_types.h"
#include "content/field_reader.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "interaction/interactable_double.h"
#include "interaction/interaction_types.h"
#include "interaction/invoke_event_data.h"
#include "interaction/operation.h"
#include "interaction/operation_collection_extensions.h"
#include "interaction/operation_types.h"
#include "interaction/reaction_collection.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "reactions/reaction_types.h"
#include "reactions/transform_reaction_types.h"
#include "services/timer_service.h"

namespace orvo::test {

constexpr const char* kRoomObjects = R"(
  {"name": "Button", "components": [{"type": "InteractableDouble", "onClick": [
    {"type": "Operation", "description": "press", "reactionCollection": {"type": "ReactionCollection",
     "reactions": REACTIONS}}]}]},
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
  std::string objects = kRoomObjects;
  objects.replace(objects.find("REACTIONS"), 9, reactions);
  return R"({"objects": [{"name": "Room", "children": [)" + objects + (more.empty() ? "" : "," + more) + "]}]}";
}

struct TransformRoom {
  static constexpr float kStep = 1.0f / 60;

  explicit TransformRoom(const std::string& sceneText) {
    content::RegisterEngineTypes(registry);
    RegisterOperationTypes(registry);
    RegisterInteractionTypes(registry);
    RegisterFlowReactionTypes(registry);
    RegisterTransformReactionTypes(registry);
    registry.Component<InteractableDouble>("InteractableDouble", [](InteractableDouble& view, content::FieldReader& r) {
      r.Read("onClick", view.onClick);
    });
    loader.BuildFromText(scene, "Assets/Game/Scenes/Room.scene", sceneText);
    button = scene.Find("Room/Button")->GetComponent<InteractableDouble>();
    button->services = {&state, &timer, &scenes, nullptr};
    Frames(1);  // the tray's physics finds the tiles inside it
  }

  void Frames(int count) {
    const std::vector<SceneType> open{SceneType::Regular};
    for (int i = 0; i < count; ++i) {
      engine.Tick(kStep);
      timer.Update(open);
    }
  }
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kStep))); }

  // Clicks the button: its operation runs its reactions.
  void Press() {
    const InvokeEventData click(OperationType::OnClick);
    OperationCollectionExtensions::CheckAndReact(&button->onClick, *button, &click);
  }
  ReactionCollection& collection() const { return *button->onClick.at(0)->reactionCollection; }
  template <class R>
  R& reaction(std::size_t index = 0) const {
    return dynamic_cast<R&>(*collection().reactions.at(index));
  }

  engine::GameObject& Object(const std::string& name) const { return *scene.Find("Room/" + name); }
  engine::Transform& At(const std::string& name) const { return Object(name).transform(); }

  content::TypeRegistry registry;
  content::Assets assets{std::string(ORVO_FIXTURES) + "/interaction", registry};
  engine::Engine engine;
  content::SceneLoader loader{engine, assets};
  engine::Scene& scene = engine.scenes().CreateScene("Room");
  StageCatalogue catalogue;
  GameStateDouble state{catalogue};
  ActiveSceneDouble scenes;
  TimerService timer{[this] { return static_cast<float>(engine.time().time); }};
  InteractableDouble* button = nullptr;
};

}  // namespace orvo::test
