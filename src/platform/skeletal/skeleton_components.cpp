/*
 * Ties a Skeleton and an AnimationState to a scene object's life. Awake fetches the data and calls
 * Initialize, which checks the authored fields, builds both parts and only then starts the first
 * animation; Update feeds the state the frame's time. Both parts are built and dropped together,
 * so a test of one answers for the other. The state's events are passed on through the component's
 * own.
 */
#include "platform/skeletal/skeleton_components.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace orvo::skeletal {

SkeletonComponent::SkeletonComponent(engine::GameObject& owner) : Component(owner) {}

SkeletonComponent::~SkeletonComponent() = default;

void SkeletonComponent::Initialize(bool overwrite) {
  if (valid() && !overwrite) return;
  if (!data_) {
    skeleton_.reset();
    state_.reset();
    return;
  }
  // Checked before anything is built or replaced, so a throw leaves an earlier skeleton and state
  // in place. Only the first problem is named.
  if (const std::vector<SkeletalProblem> problems = Check(); !problems.empty())
    throw std::invalid_argument("`" + gameObject().Path() + "` (" + std::string(TypeName()) + ") field `" +
                                problems.front().field + "`: " + problems.front().problem);
  auto skeleton = std::make_unique<Skeleton>(*data_);
  skeleton->SetSkin(initialSkinName);
  skeleton->flipX = initialFlipX;
  skeleton->flipY = initialFlipY;
  // With the frame count as its clock, the state keeps an animation set in frame 10 at time 0
  // until an Update in frame 11.
  auto state = std::make_unique<AnimationState>(*data_, [&engine = engine()] { return engine.time().frameCount; });
  state->start.Add([this](const TrackEntry& e) { animationStart(*this, e); });
  state->complete.Add([this](const TrackEntry& e) { animationComplete(*this, e); });
  state->end.Add([this](const TrackEntry& e) { animationEnd(*this, e); });
  // The old state goes after the new one is in place, so its handlers see the new one.
  std::unique_ptr<AnimationState> old = std::exchange(state_, std::move(state));
  skeleton_ = std::move(skeleton);
  old.reset();
  // This comes last because SetAnimation goes through state(), which needs `skeleton_`, and sends
  // `animationStart` to handlers that may read either part.
  if (!startingAnimation.empty()) {
    if (startingLoop)
      SetAnimation(0, startingAnimation, *startingLoop);
    else
      SetAnimation(0, startingAnimation);
  }
}

void SkeletonComponent::RequireBuilt() const {
  if (!skeleton_) throw std::logic_error("`" + gameObject().Path() + "` holds no skeleton: it has no skeleton data");
}

Skeleton& SkeletonComponent::skeleton() {
  RequireBuilt();
  return *skeleton_;
}

const Skeleton& SkeletonComponent::skeleton() const {
  RequireBuilt();
  return *skeleton_;
}

AnimationState& SkeletonComponent::state() {
  RequireBuilt();
  return *state_;
}

const AnimationState& SkeletonComponent::state() const {
  RequireBuilt();
  return *state_;
}

TrackEntry& SkeletonComponent::SetAnimation(int track, std::string_view animation, bool loop) {
  return state().SetAnimation(track, animation, loop);
}

TrackEntry& SkeletonComponent::SetAnimation(int track, std::string_view animation) {
  // An unknown name passes false here and then throws from the state's own lookup.
  const SkeletonAnimationData* found = state().data().FindAnimation(animation);
  return state().SetAnimation(track, animation, found && found->loop);
}

TrackEntry& SkeletonComponent::AddAnimation(int track, std::string_view animation, bool loop, float delay) {
  return state().AddAnimation(track, animation, loop, delay);
}

std::string_view SkeletonComponent::AnimationName(int track) const {
  if (!state_) return {};
  const TrackEntry* entry = state_->GetCurrent(track);
  return entry ? entry->name() : std::string_view();
}

void SkeletonComponent::ChangeSkin(std::string_view skin) {
  skeleton().SetSkin(skin);
  // Must follow SetSkin, because it fills the slots from the new skin. It also drops pictures
  // placed by SetAttachment.
  skeleton().SetSlotsToSetupPose();
}

std::vector<SkeletalProblem> SkeletonComponent::Check() const {
  std::vector<SkeletalProblem> problems;
  if (!data_) return problems;
  if (!initialSkinName.empty() && !data_->FindSkin(initialSkinName))
    problems.push_back({"initialSkinName", "the skeleton `" + data_->name + "` has no skin `" + initialSkinName +
                                               "`; its skins are " + data_->SkinNames()});
  if (!startingAnimation.empty() && !data_->FindAnimation(startingAnimation))
    problems.push_back({"startingAnimation", "the skeleton `" + data_->name + "` has no animation `" +
                                                 startingAnimation + "`; its animations are " + data_->AnimationNames()});
  return problems;
}

void SkeletonComponent::Awake() {
  // A source replaces data given earlier through SetSkeletonData, even when it returns null.
  // Initialize without `overwrite` then keeps a skeleton built before waking.
  if (source_) data_ = source_();
  Initialize();
}

void SkeletonComponent::Update() {
  if (!state_) return;
  const engine::Time& clock = engine().time();
  state_->Update((unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime) * timeScale);
}

}  // namespace orvo::skeletal
