#pragma once
// A UI button: a rectangle on the screen that a press and a release over it click.
//
// UI elements are laid out in screen pixels: a button's rectangle is `size` pixels around its
// object's world position (x, y), read from the middle of the screen (y up), as a canvas at the
// origin lays out its children and as they are drawn. UI is drawn over the world, so a press tries the buttons
// before any collider (see pointer_input.h): the topmost button under the point takes it, that
// is the one on the canvas of the highest sorting order, then in the later scene, then later in
// the hierarchy. A blocking CanvasGroup drawn over a button keeps presses from it, while the
// buttons inside the group's own tree, and those drawn over it, still take them: a modal window
// is a blocking group around its buttons. A CanvasGroup around a button that does not block
// raycasts lets presses through it, and one that is not interactable leaves it unclickable.
#include <string_view>
#include <vector>

#include "platform/engine/collider2d.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/pointer_input.h"

namespace orvo::engine {

class Button final : public Component, public IPointerClickHandler {
 public:
  explicit Button(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "Button"; }

  Vector2 size{160, 60};
  bool interactable = true;
  // Raised on a click while the button is interactable.
  Event<> onClick;

  // The rectangle on the screen, in pixels.
  Bounds2D screenRect() const;
  // Interactable itself and under no group that is not.
  bool IsInteractable() const;
  // Clicks it as a player would, without the pointer: nothing while not interactable.
  void Press();

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  bool WantsUpdate() const override { return false; }
};

// The button a press at the screen point takes, of those in `scenes` (in drawing order); null
// when none is there or the one there is covered by a blocking group.
Button* ButtonAt(const std::vector<Scene*>& scenes, Vector2 screenPoint);

}  // namespace orvo::engine
