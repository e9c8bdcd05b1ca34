#pragma once
// The 32 named layers of scene objects. Layers 0..7 are the engine's own; authors name the rest.
#include <array>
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

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace orvo::engine
