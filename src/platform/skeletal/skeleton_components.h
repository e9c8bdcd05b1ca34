#pragma once
// The components that play skeletal animation on a scene object: SkeletonAnimation in the world,
// SkeletonGraphic on a UI canvas (with a colour, whose alpha shows or hides it, and a size in
// canvas pixels). Both build a Skeleton and an AnimationState from their data when they wake, or
// when Initialize is asked to, and advance the animation in Update by the frame's scaled time
// (unscaled with unscaledTime) × their time scale.
//
// Their notifications carry the component and the track entry and outlive a rebuild: whoever
// listens to a component goes on hearing it after Initialize(true) replaced its state.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/skeletal/animation_state.h"
#include "platform/skeletal/skeleton.h"
#include "platform/skeletal/skeleton_data.h"

namespace orvo::skeletal {

class SkeletonComponent : public engine::Component {
 public:
  ~SkeletonComponent() override;

  // Not owned: content keeps its data for the run. Taken by the next Initialize.
  void SetSkeletonData(const SkeletonData* data) { data_ = data; }
  // Data found only once the object wakes (content references may resolve after the fields are
  // read); Awake takes what it returns.
  void SetSkeletonDataSource(std::function<const SkeletonData*()> source) { source_ = std::move(source); }
  const SkeletonData* skeletonData() const { return data_; }

  std::string initialSkinName;    // empty: only the default skin
  bool initialFlipX = false;
  bool initialFlipY = false;
  std::string startingAnimation;  // played on track 0 when built; empty: none
  std::optional<bool> startingLoop;  // unset: the animation's own loop flag
  float timeScale = 1;
  bool unscaledTime = false;

  // Builds the skeleton and its animation state from the data (skin, flips, starting animation);
  // with `overwrite`, anew even when built before. Without data it holds nothing. A skin or
  // starting animation the data lacks throws std::invalid_argument, and nothing is built.
  void Initialize(bool overwrite = false);
  // Built from data.
  bool valid() const { return skeleton_ != nullptr; }
  // Throw std::logic_error when not valid.
  Skeleton& skeleton();
  const Skeleton& skeleton() const;
  AnimationState& state();
  const AnimationState& state() const;

  // On the state; a name the data lacks throws std::invalid_argument.
  TrackEntry& SetAnimation(int track, std::string_view animation, bool loop);
  // Loops as the animation's data says.
  TrackEntry& SetAnimation(int track, std::string_view animation);
  TrackEntry& AddAnimation(int track, std::string_view animation, bool loop, float delay = 0);
  // The current animation's name on a track; empty when it plays none (or nothing is built).
  std::string_view AnimationName(int track = 0) const;
  // Changes the skin and puts every slot back to its setup pose, so that the new skin shows whole.
  void ChangeSkin(std::string_view skin);

  // The authored fields an author has to fix against the data: an initial skin or a starting
  // animation the data lacks. Empty without data.
  std::vector<SkeletalProblem> Check() const;

  engine::Event<SkeletonComponent&, const TrackEntry&> animationStart;
  engine::Event<SkeletonComponent&, const TrackEntry&> animationComplete;
  engine::Event<SkeletonComponent&, const TrackEntry&> animationEnd;

 protected:
  explicit SkeletonComponent(engine::GameObject& owner);
  void Awake() override;
  void Update() override;

 private:
  void RequireBuilt() const;

  const SkeletonData* data_ = nullptr;
  std::function<const SkeletonData*()> source_;
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
};

class SkeletonAnimation final : public SkeletonComponent {
 public:
  explicit SkeletonAnimation(engine::GameObject& owner) : SkeletonComponent(owner) {}
  std::string_view TypeName() const override { return "SkeletonAnimation"; }
};

class SkeletonGraphic final : public SkeletonComponent {
 public:
  explicit SkeletonGraphic(engine::GameObject& owner) : SkeletonComponent(owner) {}
  std::string_view TypeName() const override { return "SkeletonGraphic"; }

  engine::Color color;
  bool raycastTarget = true;
  // The rectangle it is fitted into, in canvas pixels.
  engine::Vector2 size{100, 100};
};

}  // namespace orvo::skeletal
