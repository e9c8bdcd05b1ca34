#pragma once
// Pointer input: a press, a release and a click at a screen point, routed through the cameras to
// the object under the pointer, as a touch screen or a mouse does in a point-and-click game.
//
// A press tries the active-and-enabled cameras of the loaded scenes and the keep-alive scene,
// highest `depth` first (on equal depth the later camera first: a later scene, or later in its
// scene; the keep-alive scene counts as the earliest). A camera without an active-and-enabled
// Physics2DRaycaster on its object is passed over. Through each camera the point becomes a world
// point; of the colliders there, the topmost one is pressed: the smallest world z (nearest the
// camera), then the deepest in the hierarchy, then the latest in scene order; only colliders on
// the layers the camera shows (its cullingMask) and its ray casters take (their eventMask)
// count. The first camera
// that hits something takes the press, and only the collider's own object hears it. A press that
// hits nothing through any camera is told to `backgroundPressed`. While an active-and-enabled
// CanvasGroup that blocks raycasts exists anywhere, presses reach nothing in the world. UI buttons
// are drawn over the world and come first: a press on one goes to it alone (see button.h for
// which one, and for the groups that cover buttons).
//
// The release goes to the pressed object; the click too, when the release is over that same
// object. Only active-and-enabled components hear either; a handler that throws is logged and
// the others still hear it.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace orvo::engine {

class Camera;
class Collider2D;
class Engine;
class GameObject;
class Scene;

// Lets its object's camera find colliders under the pointer; disabling it stops that camera
// taking presses.
class Physics2DRaycaster final : public Component {
 public:
  explicit Physics2DRaycaster(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "Physics2DRaycaster"; }

  // The layers whose colliders it takes presses on, among those its camera shows.
  std::uint32_t eventMask = ~std::uint32_t{0};

 protected:
  bool WantsUpdate() const override { return false; }
};

struct PointerEventData {
  Vector2 screenPosition;
  // The screen position through `camera` (0, 0 without one).
  Vector2 worldPosition;
  // The object that was pressed; empty for a press on the background.
  Handle<GameObject> pointerPress;
  // The camera that took the press; for a background press the first one that looked, or empty
  // when no camera looks at all.
  Handle<Camera> camera;
  float cameraDepth = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// An orthographic camera puts its transform's position at the centre of its viewport and shows
// `orthographicSize` world units over half the viewport's height. Camera rotation is not used.
// A camera takes presses only inside its viewport.
Vector2 ScreenToWorld(const Camera& camera, Vector2 screenPoint, ScreenSize screen);
Vector2 WorldToScreen(const Camera& camera, Vector2 worldPoint, ScreenSize screen);
bool InViewport(const Camera& camera, Vector2 screenPoint, ScreenSize screen);

class PointerInput {
 public:
  explicit PointerInput(Engine& engine) : engine_(engine) {}
  PointerInput(const PointerInput&) = delete;
  PointerInput& operator=(const PointerInput&) = delete;

  void Press(Vector2 screenPoint);
  void Release(Vector2 screenPoint);
  // Press, then release at the same point.
  void Click(Vector2 screenPoint);

  // At the screen point of the centre of the object's first collider, as the camera that draws
  // it shows it, or of its button (see ScreenPointOf).
  void PressObject(const GameObject& object);
  void ClickObject(const GameObject& object);
  // The centre of the object's first collider's bounds through the highest-depth camera that shows
  // the object's layer and whose view holds that point; for an object with a button and no
  // collider, the centre of the button. Throws std::runtime_error naming the object when it has
  // neither, is inactive, or no camera (for a button: the screen) shows that point.
  Vector2 ScreenPointOf(const GameObject& object) const;

  // The active-and-enabled cameras in the order a press tries them.
  std::vector<Camera*> Cameras() const;

  struct Hit {
    Camera* camera = nullptr;
    Collider2D* collider = nullptr;
    Vector2 worldPoint;
  };
  // What a press at this point would take, without telling anyone.
  std::optional<Hit> Raycast(Vector2 screenPoint) const;

  // A blocking canvas group is up.
  bool IsBlocked() const;

  // The object held down since the last press, until the release.
  const Handle<GameObject>& pressed() const { return pressed_; }

  Event<const PointerEventData&> backgroundPressed;
  // Every press and release as it comes, before it is routed: what a recording of a play keeps.
  Event<Vector2> pressing;
  Event<Vector2> releasing;

 private:
  // The keep-alive scene, then the loaded scenes in engine order: where cameras, colliders and
  // blocking groups are looked for.
  std::vector<Scene*> SearchedScenes() const;

  Engine& engine_;
  Handle<GameObject> pressed_;
  Handle<Camera> pressCamera_;
};

}  // namespace orvo::engine
