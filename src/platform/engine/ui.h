#pragma once
// The few UI elements the game drives headless: an image with a colour, a text label, a group
// whose alpha covers its children and which can block the pointer, and the canvas that orders them.
//
// UI elements sit on the screen, not in the world: a blocking group covers the whole screen, which
// is how a full-screen fade or a modal window keeps clicks from reaching the scene below.
//
// Layout: the canvas is the 1920x1080 reference screen, one unit a pixel, with its origin at the
// screen's centre. An element is centred on its object's world position, `size` pixels large
// (times the object's scale); a size of [0, 0] covers the whole canvas.
#include <string>
#include <string_view>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace orvo::engine {

class Image final : public Component {
 public:
  explicit Image(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "Image"; }

  // The picture stretched over the element; empty fills it with `color`.
  std::string sprite;
  Color color;
  bool raycastTarget = true;
  Vector2 size;

 protected:
  bool WantsUpdate() const override { return false; }
};

// What a text element does with lines its box cannot hold: draws them anyway past its edges
// (Overflow), leaves them out (Truncate), or leaves them out and ends the last line it shows with
// "…" (Ellipsis). Only the last two count a text as truncated.
enum class TextOverflowMode { Overflow, Truncate, Ellipsis };

// Where a text sits inside its element.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// What a text element shows and how it lays out; a plain Text and a RichText both have it.
struct TextLabel {
  std::string text;
  Color color;
  // In canvas pixels.
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Lines longer than the element is wide wrap at word breaks (see text_layout.h).
  Vector2 size;
  TextOverflowMode overflowMode = TextOverflowMode::Overflow;
};

class Text final : public Component, public TextLabel {
 public:
  explicit Text(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "Text"; }

 protected:
  bool WantsUpdate() const override { return false; }
};

class CanvasGroup final : public Component {
 public:
  explicit CanvasGroup(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "CanvasGroup"; }

  // Multiplies the alpha of every element on its object and below (nested groups multiply).
  float alpha = 1;
  bool interactable = true;
  // While set (and the group is active and enabled) no press reaches anything behind it.
  bool blocksRaycasts = true;

 protected:
  bool WantsUpdate() const override { return false; }
};

// Orders the UI elements on its object and below (up to a nearer canvas). Without a
// `worldCamera` they are drawn over everything every camera drew; with one, right after what that
// camera drew, so a scene drawn above that camera covers them too. Elements under no canvas count
// as an overlay canvas of order 0. Higher orders draw later; equal orders go by scene, then
// hierarchy order.
class Canvas final : public Component {
 public:
  explicit Canvas(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "Canvas"; }

  int sortingOrder = 0;
  Handle<Camera> worldCamera;

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo::engine
