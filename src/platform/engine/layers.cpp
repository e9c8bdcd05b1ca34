#include "platform/engine/layers.h"

#include <stdexcept>

namespace orvo::engine {

Layers::Layers() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

int Layers::NameToLayer(std::string_view name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) const {
  static const std::string kEmpty;
  if (layer < 0 || layer >= kCount) return kEmpty;
  return names_[static_cast<std::size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
  if (layer < 8 || layer >= kCount)
    throw std::invalid_argument("Layer " + std::to_string(layer) + " cannot be named: only layers 8 to 31 are free");
  names_[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace orvo::engine
