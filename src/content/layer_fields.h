#pragma once
// Fields that name physics layers: an object's layer, a collision list's, the layers a camera
// shows. The names are the engine's named layers, the project's layer record included.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvo::engine {
class GameObject;
class Layers;
}  // namespace orvo::engine

namespace orvo::content {

class FieldReader;

// The number of the layer called `name`; a load error at `field` naming the known layers when no
// layer has that name.
int LayerNamed(const FieldReader& reader, std::string_view field, const std::string& name,
               const engine::Layers& layers);

// Bit i set for layer i of every name in the list (an error names the element that is wrong).
std::uint32_t LayerMaskNamed(const FieldReader& reader, std::string_view field, const std::vector<std::string>& names,
                             const engine::Layers& layers);

// An optional layer name at `field` that puts the component's object on that layer.
void ReadObjectLayer(FieldReader& reader, std::string_view field, engine::GameObject& object);

}  // namespace orvo::content
