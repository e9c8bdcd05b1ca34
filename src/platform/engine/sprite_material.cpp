/*
 * Reads and writes the fade amount by name, after a check that throws for other names, and turns
 * it into the alpha that is drawn.
 */
#include "platform/engine/sprite_material.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace orvo::engine {

namespace {
void Check(std::string_view name) {
  if (!SpriteMaterial::HasProperty(name))
    throw std::invalid_argument("The sprite shader has no property `" + std::string(name) + "`; it has " +
                                std::string(SpriteMaterial::kFadeAmount));
}
}  // namespace

float SpriteMaterial::GetFloat(std::string_view name) const {
  Check(name);
  return fadeAmount;
}

void SpriteMaterial::SetFloat(std::string_view name, float value) {
  Check(name);
  fadeAmount = value;
}

// SetFloat stores values unclamped: colour alpha 0.8 gives 0.6 at fade 0.25 and 0 at fade 1.5.
float SpriteMaterial::DrawnAlpha(float colorAlpha) const { return colorAlpha * (1 - std::clamp(fadeAmount, 0.0f, 1.0f)); }

}  // namespace orvo::engine
