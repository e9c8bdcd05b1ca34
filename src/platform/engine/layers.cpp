/*
 * Keeps one 32-bit mask per layer and writes each change into the masks of both layers, so a query
 * needs to read just one side. Names sit in an array of their own, where an empty string means an
 * unnamed layer.
 */
#include "platform/engine/layers.h"

#include <stdexcept>

namespace orvo::engine {

namespace {
void CheckLayer(int layer) {
  if (layer < 0 || layer >= Layers::kCount)
    throw std::invalid_argument("There is no layer " + std::to_string(layer) + ": layers are 0 to 31");
}
}  // namespace

Layers::Layers() {
  // With all bits set, each layer meets all 32, itself included.
  collisionMasks_.fill(~std::uint32_t{0});
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

int Layers::NameToLayer(std::string_view name) const {
  // Without this, an empty name would match the first unnamed layer, 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string kEmpty;
  if (layer < 0 || layer >= kCount) return kEmpty;
  return names_[static_cast<std::size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
  if (layer < 8 || layer >= kCount)
    throw std::invalid_argument("Layer " + std::to_string(layer) + " cannot be named: only layers 8 to 31 are free");
  names_[static_cast<std::size_t>(layer)] = std::move(name);
}

void Layers::SetCollision(int a, int b, bool collide) {
  CheckLayer(a);
  CheckLayer(b);
  const auto bitA = std::uint32_t{1} << a;
  const auto bitB = std::uint32_t{1} << b;
  auto& maskA = collisionMasks_[static_cast<std::size_t>(a)];
  auto& maskB = collisionMasks_[static_cast<std::size_t>(b)];
  // For layers 8 and 10 this changes bit 10 of mask 8 and bit 8 of mask 10.
  if (collide) {
    maskA |= bitB;
    maskB |= bitA;
  } else {
    maskA &= ~bitB;
    maskB &= ~bitA;
  }
}

bool Layers::Collide(int a, int b) const {
  CheckLayer(b);
  return (CollisionMask(a) >> b & 1u) != 0;
}

std::uint32_t Layers::CollisionMask(int layer) const {
  CheckLayer(layer);
  return collisionMasks_[static_cast<std::size_t>(layer)];
}

}  // namespace orvo::engine
