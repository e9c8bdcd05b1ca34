#pragma once
// The sprite shader's properties, one instance per sprite renderer. Its one property is
// "_FadeAmount": 0 draws the sprite as it is, 1 fades it out wholly; the drawn alpha is the
// renderer's colour alpha × (1 − the fade amount, clamped to 0..1).
#include <string_view>

namespace orvo::engine {

struct SpriteMaterial {
  static constexpr std::string_view kFadeAmount = "_FadeAmount";

  float fadeAmount = 0;

  static bool HasProperty(std::string_view name) { return name == kFadeAmount; }
  // By the shader's property name; a name the shader lacks throws std::invalid_argument.
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);

  float DrawnAlpha(float colorAlpha) const;
};

}  // namespace orvo::engine
