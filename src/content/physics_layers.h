#pragma once
// The project's physics layers: one record, "Assets/Resources/Physics Layers.asset", that names
// the free layers (8 to 31) and says which layers meet in the physics world, as a game engine's
// collision matrix does. A game session applies it to the engine before the first scene loads, so
// scenes, collision lists and cameras can name these layers.
//
//   {"type": "PhysicsLayers",
//    "layers": [{"type": "PhysicsLayer", "name": "ZOOM_COLLISIONS", "number": 9}, …],
//    "collisionMatrix": [
//      {"type": "LayerCollisions", "layer": "ZOOM_COLLISIONS", "collidesWith": ["ZOOM_COLLISIONS"]}, …]}
//
// A row of the matrix lists every layer its layer meets; a layer without a row meets every layer
// whose row does not leave it out. Two rows that disagree about a pair are a load error, as is a
// row naming a layer that is neither built in nor declared.
#include <string>
#include <vector>

#include "content/record.h"

namespace orvo::engine {
class Layers;
}  // namespace orvo::engine

namespace orvo::content {

class FieldReader;
class TypeRegistry;

struct PhysicsLayer : Record {
  std::string name;
  int number = 0;
};

struct LayerCollisions : Record {
  std::string layer;
  std::vector<std::string> collidesWith;
};

struct PhysicsLayers : Record {
  static constexpr const char* kResourceName = "Physics Layers";

  std::vector<const PhysicsLayer*> layers;
  std::vector<const LayerCollisions*> collisionMatrix;

  // Names the declared layers and sets the collision matrix's rows.
  void ApplyTo(engine::Layers& target) const;
};

void RegisterPhysicsLayerTypes(TypeRegistry& registry);

}  // namespace orvo::content
