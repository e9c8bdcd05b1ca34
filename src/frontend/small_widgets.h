#pragma once
// Small components of animated scenes and of the UI: animation start and finish notifications, a
// scale follower, a digit-to-picture table and a holder of several images that tint together.
#include <string>
#include <string_view>
#include <vector>

#include "content/record.h"
#include "content/references.h"
#include "platform/engine/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace orvo {

namespace engine {
class Image;
}  // namespace engine

// Authored animation events named "OnStartedEvent" and "OnFinishedEvent" on the Animator beside it
// (their text parameter is the name) raise onStarted and onFinished.
class AnimationEvents final : public engine::Component, public engine::IAnimatorObserver {
 public:
  static constexpr std::string_view ON_STARTED_EVENT = "OnStartedEvent";
  static constexpr std::string_view ON_FINISHED_EVENT = "OnFinishedEvent";

  explicit AnimationEvents(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "AnimationEvents"; }

  engine::Event<const std::string&> onStarted;
  engine::Event<const std::string&> onFinished;

  void OnStartedEvent(const std::string& name) { onStarted(name); }
  void OnFinishedEvent(const std::string& name) { onFinished(name); }

  void OnAnimationEvent(engine::Animator& animator, const engine::AnimationEvent& event, int layer) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::AnimatorObservation animator_;
};

// Keeps its object at `scale` times the size it was made with, whatever an animation does to it.
class TransformScaler final : public engine::Component {
 public:
  explicit TransformScaler(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "TransformScaler"; }

  float scale = 1;
  // The object's local scale when the component was made.
  engine::Vector2 originalTransformScale() const { return originalTransformScale_; }

 protected:
  void Awake() override;
  // Every frame, after the animators have moved: (scale × x, scale × y, 0).
  void Update() override;

 private:
  engine::Vector2 originalTransformScale_{1, 1};
};

// Written inline in its table; `digit` is one character (of the Basic Multilingual Plane).
class DigitAndImage final : public content::Record {
 public:
  char16_t digit = u'0';
  content::AssetPath image;
};

// Pictures for digits, as a counter shows them.
class DigitsAndImages final : public content::Record {
 public:
  std::vector<const DigitAndImage*> elements;

  // The picture of the first element with the digit, else the first element's; a table with no
  // elements has no picture (an empty path).
  content::AssetPath GetImageFor(char16_t digit) const;
};

// The images a button tints together, as one.
class MultiImageTargetGraphics final : public engine::Component {
 public:
  explicit MultiImageTargetGraphics(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "MultiImageTargetGraphics"; }

  std::vector<engine::Handle<engine::Image>> targetGraphics;

  // Those still there, in authored order.
  std::vector<engine::Image*> GetTargetGraphics() const;
  void SetColor(engine::Color color) const;

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo
