#pragma once
// Speech bubbles: short texts shown over the scene, each over a target object or wherever the
// game puts it. The display holds them and answers what is shown (text, target, place); the
// windowed runner draws them.
//
// Every frame (its Update) the display ages its bubbles by scaled time and removes those whose
// time to live has run out (0: until cleared), places each bubble that follows a target at the
// target's world position plus its offset, then calls the bubble's own update, which may place it
// anywhere. Bubbles are numbered by the display and looked up by number.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace orvo::engine {
class Engine;
}

namespace orvo::speech {

enum class SpeechBubbleType { Normal, Thinking, Shouting };

using SpeechBubbleId = std::uint64_t;

struct SpeechBubble {
  SpeechBubbleId id = 0;
  std::string text;
  SpeechBubbleType type = SpeechBubbleType::Normal;
  engine::Handle<engine::Transform> target;  // empty: follows nothing
  engine::Vector3 offset;
  engine::Color color;
  float timeToLive = 0;  // seconds; 0 stays until cleared
  float age = 0;
  engine::Vector3 position;  // world space
  engine::Vector3 scale{1, 1, 1};
  std::function<void(SpeechBubble&)> onUpdate;
};

class SpeechBubbleDisplay final : public engine::Component {
 public:
  explicit SpeechBubbleDisplay(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "SpeechBubbleDisplay"; }

  // The camera the bubbles are drawn through, which turns screen points into their world places.
  engine::Handle<engine::Camera> camera;
  // The colour of a bubble added with a colour of alpha 0.
  engine::Color defaultColor;

  // A bubble over `target` (null: over nothing, at `offset`), shown from now on.
  SpeechBubble& Add(const engine::Transform* target, std::string text,
                    SpeechBubbleType type = SpeechBubbleType::Normal, float timeToLive = 0,
                    engine::Color color = {0, 0, 0, 0}, engine::Vector3 offset = {});
  // Null once it is gone.
  SpeechBubble* Find(SpeechBubbleId id);
  const SpeechBubble* Find(SpeechBubbleId id) const;
  void Remove(SpeechBubbleId id);
  void Clear();

  // Oldest first; valid until the next change.
  std::vector<const SpeechBubble*> bubbles() const;
  std::size_t count() const { return bubbles_.size(); }

  // The display the game prints through: the first active one of the engine's objects kept across
  // loads, else of its loaded scenes in load order; null when there is none.
  static SpeechBubbleDisplay* Find(engine::Engine& engine);

 protected:
  void Update() override;
  void OnDisable() override { Clear(); }

 private:
  std::vector<std::unique_ptr<SpeechBubble>> bubbles_;
  SpeechBubbleId lastId_ = 0;
};

}  // namespace orvo::speech
