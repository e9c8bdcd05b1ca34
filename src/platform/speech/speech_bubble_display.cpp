/*
 * Keeps speech bubbles in the order they were added and moves them on once per frame. Add fills in
 * a bubble and returns a reference through which the caller can go on setting it up, for instance
 * with an update callback. Update ages the list, drops bubbles that ran out or lost their target,
 * places the rest and then runs the callbacks, looking each bubble up again by its number.
 */
#include "platform/speech/speech_bubble_display.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace orvo::speech {

SpeechBubble& SpeechBubbleDisplay::Add(const engine::Transform* target, std::string text, SpeechBubbleType type,
                                       float timeToLive, engine::Color color, engine::Vector3 offset) {
  auto bubble = std::make_unique<SpeechBubble>();
  // Numbers start at 1 and are not reused by this display, so an old number cannot find a newer
  // bubble.
  bubble->id = ++lastId_;
  bubble->text = std::move(text);
  bubble->type = type;
  bubble->target = engine::Handle<engine::Transform>(target);
  bubble->offset = offset;
  bubble->color = color.a > 0 ? color : defaultColor;
  // A negative time becomes 0, which means the bubble stays until it is removed or cleared.
  bubble->timeToLive = std::max(0.0f, timeToLive);
  // Placed here as well as in Update, so the bubble has its position before its first frame.
  bubble->position = target ? target->position() + offset : offset;
  // Each bubble has its own allocation, so the returned reference stays good when the vector
  // grows; it ends when the bubble is removed.
  bubbles_.push_back(std::move(bubble));
  return *bubbles_.back();
}

namespace {
SpeechBubble* FindIn(const std::vector<std::unique_ptr<SpeechBubble>>& bubbles, SpeechBubbleId id) {
  const auto it = std::find_if(bubbles.begin(), bubbles.end(), [id](const auto& b) { return b->id == id; });
  return it == bubbles.end() ? nullptr : it->get();
}
}  // namespace

SpeechBubble* SpeechBubbleDisplay::Find(SpeechBubbleId id) { return FindIn(bubbles_, id); }

const SpeechBubble* SpeechBubbleDisplay::Find(SpeechBubbleId id) const { return FindIn(bubbles_, id); }

void SpeechBubbleDisplay::Remove(SpeechBubbleId id) {
  std::erase_if(bubbles_, [id](const auto& b) { return b->id == id; });
}

void SpeechBubbleDisplay::Clear() { bubbles_.clear(); }

std::vector<const SpeechBubble*> SpeechBubbleDisplay::bubbles() const {
  std::vector<const SpeechBubble*> out;
  for (const auto& b : bubbles_) out.push_back(b.get());
  return out;
}

SpeechBubbleDisplay* SpeechBubbleDisplay::Find(engine::Engine& engine) {
  std::vector<engine::Scene*> scenes{&engine.scenes().keepAliveScene()};
  for (engine::Scene* scene : engine.scenes().loadedScenes()) scenes.push_back(scene);
  for (engine::Scene* scene : scenes)
    for (SpeechBubbleDisplay* display : scene->FindComponents<SpeechBubbleDisplay>(false))
      if (display->isActiveAndEnabled()) return display;
  return nullptr;
}

void SpeechBubbleDisplay::Update() {
  const float step = engine().time().deltaTime;
  std::erase_if(bubbles_, [step](const auto& b) {
    // Ageing inside the predicate works because erase_if calls it exactly once per bubble. The
    // small tolerance below lets summed float steps that end a hair short still expire on the
    // expected frame.
    b->age += step;
    // A bubble over an object that is gone has nothing to be over.
    return (b->timeToLive > 0 && b->age >= b->timeToLive - 1e-6f) || b->target.IsStale();
  });
  // By number, not by reference: a bubble's update may add or remove bubbles.
  std::vector<SpeechBubbleId> ids;
  for (const auto& b : bubbles_) ids.push_back(b->id);
  for (SpeechBubbleId id : ids) {
    SpeechBubble* bubble = Find(id);
    if (!bubble) continue;
    if (const engine::Transform* target = bubble->target.Get()) bubble->position = target->position() + bubble->offset;
    if (bubble->onUpdate) {
      // The callback runs from a copy, because it may remove its own bubble and with it the stored
      // function.
      const auto update = bubble->onUpdate;
      update(*bubble);
    }
  }
}

}  // namespace orvo::speech
