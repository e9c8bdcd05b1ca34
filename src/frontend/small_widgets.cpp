/*
 * Relays named animation events, rescales an object every frame from the size recorded in Awake,
 * looks up a picture by digit and tints the images whose handles still resolve.
 */
#include "frontend/small_widgets.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"

namespace orvo {

void AnimationEvents::Awake() { animator_.Watch(gameObject(), *this); }

void AnimationEvents::OnDestroy() { animator_.Stop(); }

void AnimationEvents::OnAnimationEvent(engine::Animator&, const engine::AnimationEvent& event, int) {
  if (event.functionName == ON_STARTED_EVENT)
    OnStartedEvent(event.stringParameter);
  else if (event.functionName == ON_FINISHED_EVENT)
    OnFinishedEvent(event.stringParameter);
}

void TransformScaler::Awake() {
  const engine::Vector3 local = transform().localScale();
  originalTransformScale_ = {local.x, local.y};
}

void TransformScaler::Update() {
  // Multiplies the recorded size, not the current one, so frames do not compound: a start of (2,
  // 3) with scale 0.5 gives (1, 1.5, 0) each time.
  transform().SetLocalScale({scale * originalTransformScale_.x, scale * originalTransformScale_.y, 0});
}

content::AssetPath DigitsAndImages::GetImageFor(char16_t digit) const {
  for (const DigitAndImage* element : elements)
    if (element && element->digit == digit) return element->image;
  // Only the first entry serves as the fallback: if it is null the path is empty, even when later
  // entries have pictures.
  return elements.empty() || !elements.front() ? content::AssetPath{} : elements.front()->image;
}

std::vector<engine::Image*> MultiImageTargetGraphics::GetTargetGraphics() const {
  std::vector<engine::Image*> graphics;
  for (const auto& handle : targetGraphics)
    if (engine::Image* image = handle.Get()) graphics.push_back(image);
  return graphics;
}

void MultiImageTargetGraphics::SetColor(engine::Color color) const {
  for (engine::Image* image : GetTargetGraphics()) image->color = color;
}

}  // namespace orvo
