#pragma once
// The few UI elements the game drives headless: an image with a colour, a text label, and a
// group whose alpha covers its children and which can block the pointer.
//
// UI elements sit on the screen, not in the world: a blocking group covers the whole screen, which
// is how a full-screen fade or a modal window keeps clicks from reaching the scene below.
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace orvo::engine {

class Image final : public Component {
 public:
  explicit Image(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "Image"; }

  std::string sprite;
  Color color;
  bool raycastTarget = true;

 protected:
  bool WantsUpdate() const override { return false; }
};

class Text final : public Component {
 public:
  explicit Text(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "Text"; }

  std::string text;
  Color color;
  int fontSize = 14;

 protected:
  bool WantsUpdate() const override { return false; }
};

class CanvasGroup final : public Component {
 public:
  explicit CanvasGroup(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "CanvasGroup"; }

  float alpha = 1;
  bool interactable = true;
  // While set (and the group is active and enabled) no press reaches anything behind it.
  bool blocksRaycasts = true;

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo::engine
