/*
 * Works out which button a press on the screen reaches and whether a click on it counts. ButtonAt
 * first finds the topmost button under the point, then looks for a blocking group drawn over it.
 * Both steps order objects by the same DrawRank. Press and OnPointerClick share one check, so a
 * scripted click and a pointer click obey the same conditions.
 */
#include "platform/engine/button.h"

#include <algorithm>
#include <tuple>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"

namespace orvo::engine {

namespace {

// Where an object is drawn among the UI: later ranks are drawn over earlier ones.
struct DrawRank {
  int sortingOrder = 0;
  std::size_t scene = 0;
  std::vector<std::size_t> siblingPath;  // from the root down: pre-order

  // Compares canvas order first, then scene, then path. Paths compare element by element and a
  // prefix is smaller, so a parent at {0, 2} ranks below its child at {0, 2, 0}.
  bool operator<(const DrawRank& o) const {
    return std::tie(sortingOrder, scene, siblingPath) < std::tie(o.sortingOrder, o.scene, o.siblingPath);
  }
};

DrawRank RankOf(const GameObject& object, const std::vector<Scene*>& scenes) {
  DrawRank rank;
  if (const Canvas* canvas = object.GetComponentInParent<Canvas>()) rank.sortingOrder = canvas->sortingOrder;
  // A scene that is not in the list gets the index scenes.size(), after every listed one.
  rank.scene = static_cast<std::size_t>(std::find(scenes.begin(), scenes.end(), object.scene()) - scenes.begin());
  for (const GameObject* o = &object; o; o = o->parent()) rank.siblingPath.push_back(o->SiblingIndex());
  std::reverse(rank.siblingPath.begin(), rank.siblingPath.end());
  return rank;
}

// An object counts as within itself, so a group on the button's own object does not cover that
// button.
bool IsWithin(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

// The groups around an object, its own included.
template <class Test>
bool AnyGroupAround(const GameObject& object, Test test) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (const CanvasGroup* group : o->GetComponents<CanvasGroup>())
      if (group->isActiveAndEnabled() && test(*group)) return true;
  return false;
}

}  // namespace

Bounds2D Button::screenRect() const {
  // A canvas at the origin lays its children out from the middle of the screen, as they are drawn.
  const ScreenSize screen = engine().application().screen();
  // On a 1920 x 1080 screen the middle is (960, 540), so a 160 x 60 button at (100, -50) spans x
  // 980 to 1140 and y 460 to 520.
  const Vector2 middle{static_cast<float>(screen.width) / 2, static_cast<float>(screen.height) / 2};
  return Bounds2D{transform().position().xy() + middle, size};
}

bool Button::IsInteractable() const {
  return interactable && !AnyGroupAround(gameObject(), [](const CanvasGroup& group) { return !group.interactable; });
}

void Button::Press() {
  if (isActiveAndEnabled() && IsInteractable()) onClick();
}

void Button::OnPointerClick(const PointerEventData& /*data*/) { Press(); }

Button* ButtonAt(const std::vector<Scene*>& scenes, Vector2 screenPoint) {
  Button* top = nullptr;
  DrawRank topRank;
  for (const Scene* scene : scenes) {
    for (Button* button : scene->FindComponents<Button>(false)) {
      // Interactability is not tested here: a button that is not interactable still takes the
      // press, and Press then ignores it, so nothing beneath it is clicked instead.
      if (!button->isActiveAndEnabled()) continue;
      const Bounds2D rect = button->screenRect();
      const Vector2 min = rect.min(), max = rect.max();
      if (screenPoint.x < min.x || screenPoint.y < min.y || screenPoint.x > max.x || screenPoint.y > max.y) continue;
      if (AnyGroupAround(button->gameObject(), [](const CanvasGroup& group) { return !group.blocksRaycasts; }))
        continue;
      DrawRank rank = RankOf(button->gameObject(), scenes);
      if (!top || topRank < rank) {
        top = button;
        topRank = std::move(rank);
      }
    }
  }
  if (!top) return nullptr;
  for (const Scene* scene : scenes) {
    for (const CanvasGroup* group : scene->FindComponents<CanvasGroup>(false)) {
      if (!group->blocksRaycasts || !group->isActiveAndEnabled()) continue;
      if (IsWithin(top->gameObject(), group->gameObject())) continue;
      // Only the draw order counts, not where the group lies: one blocking group ranked above the
      // button covers it at any screen point.
      if (topRank < RankOf(group->gameObject(), scenes)) return nullptr;
    }
  }
  return top;
}

}  // namespace orvo::engine
