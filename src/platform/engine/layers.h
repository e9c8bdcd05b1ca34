#pragma once
// The 32 named layers of scene objects. Layers 0..7 are the engine's own; authors name the rest.
// The collision matrix says which layers meet in the physics world (collisions and triggers
// alike); every pair meets until the game says otherwise.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvo::engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  Layers();
  // -1 for a name no layer has.
  int NameToLayer(std::string_view name) const;
  const std::string& LayerToName(int layer) const;
  // Names a free (user) layer; throws std::invalid_argument for a built-in layer or a bad index.
  void SetName(int layer, std::string name);

  // Symmetric. Both throw std::invalid_argument for a layer outside 0..31.
  void SetCollision(int a, int b, bool collide);
  bool Collide(int a, int b) const;
  // Bit i is set when `layer` meets layer i.
  std::uint32_t CollisionMask(int layer) const;

 private:
  std::array<std::string, kCount> names_;
  std::array<std::uint32_t, kCount> collisionMasks_;
};

}  // namespace orvo::engine
