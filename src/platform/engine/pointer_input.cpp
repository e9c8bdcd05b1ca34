/*
 * Turns a screen point into calls on the handlers of one object. A press asks the UI buttons
 * first, then whether a canvas group blocks, then the colliders under the point, camera by camera;
 * with no hit it raises the background event. Press leaves its target and camera in two handles,
 * which Release takes out again to send the up event and, if the pointer is still over the target,
 * the click. Pressing an object by reference runs the conversion backwards, from world to screen,
 * and then goes the same way as an ordinary press.
 */
#include "platform/engine/pointer_input.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"

namespace orvo::engine {

namespace {

// The viewport's height in pixels shows twice orthographicSize. Size 5 on a screen 1000 high with
// viewport height 0.5 gives 10 / 500 = 0.02 units per pixel. Both heights are divisors, so neither
// may be zero. The one factor serves x as well as y.
float UnitsPerPixel(const Camera& camera, ScreenSize screen) {
  return camera.orthographicSize * 2 / (static_cast<float>(screen.height) * camera.viewport.height);
}

// The viewport is held in fractions of the screen: x 0.5 and width 0.5 on a screen 800 wide put
// the centre at 800 × 0.75 = 600.
Vector2 ViewportCentre(const Camera& camera, ScreenSize screen) {
  const ViewportRect& v = camera.viewport;
  return {static_cast<float>(screen.width) * (v.x + v.width / 2),
          static_cast<float>(screen.height) * (v.y + v.height / 2)};
}

// The layers presses through the camera can reach: those it shows that an active ray caster on
// its object takes; none at all without such a caster.
std::optional<std::uint32_t> RayLayers(const Camera& camera) {
  // Empty means no caster at all, which differs from 0, a caster that takes no layer.
  std::optional<std::uint32_t> taken;
  for (const auto& component : camera.gameObject().components())
    if (const auto* caster = dynamic_cast<const Physics2DRaycaster*>(component.get());
        caster && caster->isActiveAndEnabled())
      taken = taken.value_or(0) | caster->eventMask;
  // The casters' masks add up, then the camera's cuts them down: 0011 and 0100 make 0111, and a
  // cullingMask of 0110 leaves 0110.
  if (taken) *taken &= camera.cullingMask;
  return taken;
}

// True even when the layers come out as 0, so such a camera can still place a background press in
// the world.
bool CastsRays(const Camera& camera) { return RayLayers(camera).has_value(); }

// Where an object stands among the hits under one point; see TopmostFirst.
struct Rank {
  float z = 0;
  std::size_t depth = 0;
  std::size_t scene = 0;
  std::vector<std::size_t> siblingPath;  // sibling indices from the root down: pre-order
};

// Walks from the object up to its root, then turns the path round. The third child of a scene's
// second root gets depth 1 and path {1, 2}. A scene that is not in the list gets the index past
// its end and so ranks as the latest.
Rank RankOf(const GameObject& object, const std::vector<Scene*>& sceneOrder) {
  Rank rank;
  rank.z = object.transform().position().z;
  for (const GameObject* o = &object; o; o = o->parent()) {
    rank.siblingPath.push_back(o->SiblingIndex());
    if (o->parent()) ++rank.depth;
  }
  std::reverse(rank.siblingPath.begin(), rank.siblingPath.end());
  const auto at = std::find(sceneOrder.begin(), sceneOrder.end(), object.scene());
  rank.scene = static_cast<std::size_t>(at - sceneOrder.begin());
  return rank;
}

// Nearer the camera first, then deeper, then later in scene order.
bool TopmostFirst(const Rank& a, const Rank& b) {
  if (a.z != b.z) return a.z < b.z;
  if (a.depth != b.depth) return a.depth > b.depth;
  if (a.scene != b.scene) return a.scene > b.scene;
  // Depths are equal here, so both paths have the same length and compare index by index: {1, 2}
  // beats {1, 0} and {0, 5}.
  return a.siblingPath > b.siblingPath;
}

std::string Describe(const GameObject& object) {
  const Scene* scene = object.scene();
  return "`" + object.Path() + "` in scene `" + (scene ? scene->name() : std::string()) + "`";
}

// Tells every active-and-enabled `Handler` of the object; the list is fixed first, so a handler
// that adds or removes components changes only what the next event sees.
template <class Handler, class Call>
void Tell(const GameObject& object, const char* event, Call call) {
  // Handles, not pointers, because one handler may destroy a component that is still waiting its
  // turn.
  std::vector<Handle<Component>> listeners;
  for (const auto& component : object.components())
    if (dynamic_cast<Handler*>(component.get())) listeners.push_back(MakeHandle(*component));
  for (const Handle<Component>& handle : listeners) {
    Component* component = handle.Get();
    // Asked just before each call, so a component disabled by an earlier handler no longer hears
    // this event.
    if (!component || !component->isActiveAndEnabled()) continue;
    try {
      // The cast cannot give null: only components that passed it went into the list.
      call(*dynamic_cast<Handler*>(component));
    } catch (const std::exception& e) {
      log::Error("`" + component->gameObject().Path() + "` (" + std::string(component->TypeName()) + ") failed in " +
                 event + ":");
      log::Exception(e);
    } catch (...) {
      log::Error("`" + component->gameObject().Path() + "` (" + std::string(component->TypeName()) + ") failed in " +
                 event + " with an unknown error");
    }
  }
}

}  // namespace

// With the camera at x = 0 and 0.02 units per pixel, a point 100 pixels right of the viewport's
// centre lies at x = 2. Neither axis is flipped.
Vector2 ScreenToWorld(const Camera& camera, Vector2 screenPoint, ScreenSize screen) {
  return camera.transform().position().xy() +
         (screenPoint - ViewportCentre(camera, screen)) * UnitsPerPixel(camera, screen);
}

// The inverse of ScreenToWorld, up to float rounding.
Vector2 WorldToScreen(const Camera& camera, Vector2 worldPoint, ScreenSize screen) {
  return ViewportCentre(camera, screen) +
         (worldPoint - camera.transform().position().xy()) * (1 / UnitsPerPixel(camera, screen));
}

bool OnScreen(Vector2 point, ScreenSize screen) {
  return point.x >= 0 && point.y >= 0 && point.x <= static_cast<float>(screen.width) &&
         point.y <= static_cast<float>(screen.height);
}

// Both edges count as inside, so a point on the border between two viewports lies in both, and the
// camera order decides.
bool InViewport(const Camera& camera, Vector2 screenPoint, ScreenSize screen) {
  const ViewportRect& v = camera.viewport;
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  return screenPoint.x >= v.x * w && screenPoint.y >= v.y * h && screenPoint.x <= (v.x + v.width) * w &&
         screenPoint.y <= (v.y + v.height) * h;
}

// The order carries meaning: Cameras and RankOf both let the later scene win a tie.
std::vector<Scene*> PointerInput::SearchedScenes() const {
  std::vector<Scene*> scenes{&engine_.scenes().keepAliveScene()};
  for (Scene* scene : engine_.scenes().loadedScenes()) scenes.push_back(scene);
  return scenes;
}

std::vector<Camera*> PointerInput::Cameras() const {
  const std::vector<Scene*> scenes = SearchedScenes();
  std::vector<Camera*> cameras;
  for (const Scene* scene : scenes)
    for (Camera* camera : scene->FindComponents<Camera>(false))
      if (camera->isActiveAndEnabled()) cameras.push_back(camera);
  // Reversed before a stable sort, so that of equal depths the later camera comes first.
  std::reverse(cameras.begin(), cameras.end());
  // Cameras A, B, C with depths 0, 1, 1 are C, B, A after the reversal, and the sort keeps C
  // before B.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
  return cameras;
}

// Looks at colliders only; Press deals with buttons and blocking groups before it asks.
std::optional<PointerInput::Hit> PointerInput::Raycast(Vector2 screenPoint) const {
  const ScreenSize screen = engine_.application().screen();
  const std::vector<Scene*> sceneOrder = SearchedScenes();

  for (Camera* camera : Cameras()) {
    const std::optional<std::uint32_t> layers = RayLayers(*camera);
    if (!layers || !InViewport(*camera, screenPoint, screen)) continue;
    const Vector2 world = ScreenToWorld(*camera, screenPoint, screen);
    const std::vector<Collider2D*> colliders = engine_.physics().OverlapPoint(world, *layers);
    // A camera that finds nothing lets the point through to the next one.
    if (colliders.empty()) continue;
    Collider2D* top = nullptr;
    Rank topRank;
    for (Collider2D* collider : colliders) {
      Rank rank = RankOf(collider->gameObject(), sceneOrder);
      // The comparison is strict, so among colliders of equal rank, such as two on one object, the
      // first found stays.
      if (!top || TopmostFirst(rank, topRank)) {
        top = collider;
        topRank = std::move(rank);
      }
    }
    return Hit{camera, top, world};
  }
  return std::nullopt;
}

bool PointerInput::IsBlocked() const {
  const std::vector<Scene*> scenes = SearchedScenes();
  for (const Scene* scene : scenes)
    for (const CanvasGroup* group : scene->FindComponents<CanvasGroup>(false))
      if (group->blocksRaycasts && group->isActiveAndEnabled()) return true;
  return false;
}

void PointerInput::Press(Vector2 screenPoint) {
  // Raised before the state changes, so a listener still sees the previous target in pressed().
  pressing(screenPoint);
  // Cleared up front, so that a press which is blocked or hits nothing leaves no old target for
  // the next Release.
  pressed_ = {};
  pressCamera_ = {};
  // The UI is drawn over the world, so its buttons come first.
  if (Button* button = ButtonAt(SearchedScenes(), screenPoint)) {
    // Set before the handlers run, so they can read it. The camera handle stays empty, as no
    // camera took part.
    pressed_ = MakeHandle(button->gameObject());
    const PointerEventData data{screenPoint, {}, pressed_, {}, 0};
    Tell<IPointerDownHandler>(button->gameObject(), "OnPointerDown",
                              [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    return;
  }
  // A blocking group swallows the press: neither an object nor the background hears it.
  if (IsBlocked()) return;
  const auto hit = Raycast(screenPoint);
  if (!hit) {
    PointerEventData data{screenPoint, {}, {}, {}, 0};
    for (Camera* camera : Cameras()) {
      // The first camera that passes fills in the data, in the same order as Raycast tries them.
      if (!CastsRays(*camera) || !InViewport(*camera, screenPoint, engine_.application().screen())) continue;
      data.worldPosition = ScreenToWorld(*camera, screenPoint, engine_.application().screen());
      data.camera = MakeHandle(*camera);
      data.cameraDepth = camera->depth;
      break;
    }
    backgroundPressed(data);
    return;
  }
  const GameObject& object = hit->collider->gameObject();
  pressed_ = MakeHandle(object);
  pressCamera_ = MakeHandle(*hit->camera);
  const PointerEventData data{screenPoint, hit->worldPoint, pressed_, pressCamera_, hit->camera->depth};
  Tell<IPointerDownHandler>(object, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void PointerInput::Release(Vector2 screenPoint) {
  releasing(screenPoint);
  // Taken out before any handler runs: a second Release finds nothing, and a press begun inside an
  // up handler keeps its own target.
  const Handle<GameObject> pressed = std::exchange(pressed_, {});
  const Handle<Camera> camera = std::exchange(pressCamera_, {});
  if (!pressed) return;
  // Where the pointer is as it lifts, before the up handlers move anything.
  const auto hit = Raycast(screenPoint);
  const Button* button = ButtonAt(SearchedScenes(), screenPoint);
  const GameObject* under = button ? &button->gameObject() : hit ? &hit->collider->gameObject() : nullptr;
  // Objects are compared, not colliders, so sliding to another collider of the same object still
  // clicks, while something else now on top prevents it.
  const bool over = under == pressed.Get();

  PointerEventData data{screenPoint, {}, pressed, camera, 0};
  // The camera that took the press also places the release, even outside its viewport, so both
  // points of a drag are measured through one camera.
  if (const Camera* c = camera.Get()) {
    data.worldPosition = ScreenToWorld(*c, screenPoint, engine_.application().screen());
    data.cameraDepth = c->depth;
  } else if (hit) {
    data.worldPosition = hit->worldPoint;
  }
  Tell<IPointerUpHandler>(*pressed, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (!over) return;
  // Looked up again, because an up handler may have destroyed the object.
  if (const GameObject* object = pressed.Get())
    Tell<IPointerClickHandler>(*object, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

// The release looks for its target afresh, so no click follows if a down handler moves the object
// away from the point.
void PointerInput::Click(Vector2 screenPoint) {
  Press(screenPoint);
  Release(screenPoint);
}

// Tells where the object shows, not that a press there will reach it: anything on top still takes
// the press. With both a collider and a button, the collider decides.
Vector2 PointerInput::ScreenPointOf(const GameObject& object) const {
  const Collider2D* collider = object.GetComponent<Collider2D>();
  const Button* button = object.GetComponent<Button>();
  if (!collider && !button) throw std::runtime_error(Describe(object) + " cannot be pressed: it has no collider");
  if (!object.activeInHierarchy()) throw std::runtime_error(Describe(object) + " cannot be pressed: it is not active");
  if (!collider) {
    if (!button->enabled()) throw std::runtime_error(Describe(object) + " cannot be pressed: its Button is disabled");
    const Vector2 centre = button->screenRect().center;
    if (!OnScreen(centre, engine_.application().screen()))
      throw std::runtime_error(Describe(object) + fmt::format(" cannot be pressed: its button's centre ({}, {}) is off the screen",
                                                              centre.x, centre.y));
    return centre;
  }
  if (!collider->enabled())
    throw std::runtime_error(Describe(object) + " cannot be pressed: its " + std::string(collider->TypeName()) +
                             " is disabled");
  const ScreenSize screen = engine_.application().screen();
  const Vector2 centre = collider->bounds().center;
  const int layer = object.layer();
  for (const Camera* camera : Cameras()) {
    // Shifting a 32-bit mask by 32 or more, or by a negative count, is undefined, so a layer
    // outside 0 to 31 skips the test. Layer 3 needs bit 3, as in mask 1000.
    if (layer >= 0 && layer < 32 && (camera->cullingMask >> layer & 1u) == 0) continue;
    const Vector2 point = WorldToScreen(*camera, centre, screen);
    if (InViewport(*camera, point, screen)) return point;
  }
  throw std::runtime_error(Describe(object) + fmt::format(" cannot be pressed: no camera shows its collider's centre ({}, {})",
                                                          centre.x, centre.y));
}

// The point is found first, so when that throws, no event is raised and the last target stays.
void PointerInput::PressObject(const GameObject& object) { Press(ScreenPointOf(object)); }

void PointerInput::ClickObject(const GameObject& object) { Click(ScreenPointOf(object)); }

}  // namespace orvo::engine
