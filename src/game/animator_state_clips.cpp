/*
 * Follows one layer of an animator and applies the matching clip whenever the layer starts
 * entering a state. Awake fills in missing handles, Start reports clips that name unknown states,
 * and OnEnable subscribes as an observer and puts on the current state at once. From then on
 * OnStateEnterStart looks up the clip and PutOn applies it. The subscription lasts until the
 * component is disabled or destroyed.
 */
#include "game/animator_state_clips.h"

#include <algorithm>
#include <string>

#include "platform/engine/sprite_renderer.h"
#include "platform/log/log.h"

namespace orvo {

// The animator holds a plain pointer to this observer, so it must be withdrawn before the
// component's memory goes.
AnimatorStateClips::~AnimatorStateClips() { StopObserving(); }

void AnimatorStateClips::Awake() {
  if (!animator) animator = engine::Handle<engine::Animator>(gameObject().GetComponent<engine::Animator>());
  if (!spriteRenderer)
    spriteRenderer = engine::Handle<engine::SpriteRenderer>(gameObject().GetComponent<engine::SpriteRenderer>());
}

void AnimatorStateClips::Start() {
  const engine::Animator* target = animator.Get();
  const engine::AnimatorControllerData* controller = target ? target->controller() : nullptr;
  if (!controller) {
    log::Error("AnimatorStateClips on `" + gameObject().Path() + "` has no animator with a controller to follow.");
    return;
  }
  if (layer >= static_cast<int>(controller->layers.size())) {
    log::Error("AnimatorStateClips on `" + gameObject().Path() + "`: the animator of `" + target->gameObject().Path() +
               "` has no layer " + std::to_string(layer) + ".");
    return;
  }
  const engine::AnimatorLayerData& states = controller->layers[static_cast<std::size_t>(layer)];
  for (const AnimatorStateClip* clip : clips) {
    if (!clip) continue;
    // Both spellings are accepted: state `On` of layer `Base` matches a clip naming `On` or
    // `Base.On`.
    const bool known = std::any_of(states.states.begin(), states.states.end(), [&](const engine::AnimatorStateData& s) {
      return clip->state == s.name || clip->state == states.name + "." + s.name;
    });
    if (!known)
      log::Error("AnimatorStateClips on `" + gameObject().Path() + "`: layer `" + states.name + "` of `" +
                 target->gameObject().Path() + "` has no state `" + clip->state + "`.");
  }
}

void AnimatorStateClips::OnEnable() {
  engine::Animator* target = animator.Get();
  if (!target) return;
  target->AddObserver(this);
  // The pointer tells which animator was subscribed to and the handle tells whether it still
  // lives; both are kept because the public `animator` field may be changed meanwhile.
  observed_ = target;
  observedHandle_ = animator;
  // Before the animator is bound its layers read as no state, which no clip names.
  if (const AnimatorStateClip* clip = ClipOf(target->GetCurrentAnimatorStateInfo(layer))) PutOn(*clip, false);
}

void AnimatorStateClips::OnDisable() { StopObserving(); }

void AnimatorStateClips::StopObserving() {
  // The animator may have gone first, with its scene.
  if (observed_ && observedHandle_.Get() == observed_) observed_->RemoveObserver(this);
  // Cleared so that a second call, from the destructor after OnDisable, does nothing.
  observed_ = nullptr;
  observedHandle_ = nullptr;
}

const AnimatorStateClip* AnimatorStateClips::ClipOf(const engine::AnimatorStateInfo& state) const {
  if (state.fullPathHash == 0 && state.shortNameHash == 0) return nullptr;
  // The first match in list order wins, so a later clip for the same state is never applied on
  // entering it, though its objects are still hidden by PutOn.
  for (const AnimatorStateClip* clip : clips)
    if (clip && state.IsName(clip->state)) return clip;
  return nullptr;
}

void AnimatorStateClips::OnStateEnterStart(engine::Animator& from, const engine::AnimatorStateInfo& state,
                                           int layerIndex) {
  if (&from != observed_ || layerIndex != layer) return;
  if (const AnimatorStateClip* clip = ClipOf(state)) PutOn(*clip, true);
}

void AnimatorStateClips::PutOn(const AnimatorStateClip& clip, bool entering) {
  const auto shown = [&clip](const engine::Handle<engine::GameObject>& object) {
    return std::find(clip.show.begin(), clip.show.end(), object) != clip.show.end();
  };
  // Objects this clip shares with others are skipped, so they are not switched off and on again.
  // If A shows x and y, and B shows y and z, entering B hides x, leaves y alone and shows z.
  for (const AnimatorStateClip* other : clips) {
    if (!other || other == &clip) continue;
    for (const engine::Handle<engine::GameObject>& object : other->show)
      if (engine::GameObject* o = object.Get(); o && !shown(object)) o->SetActive(false);
  }
  for (const engine::Handle<engine::GameObject>& object : clip.show)
    if (engine::GameObject* o = object.Get()) o->SetActive(true);
  // An empty sprite path leaves the picture of the previous state in place.
  if (!clip.sprite.empty())
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->sprite = clip.sprite.path;
  // The bools go to the animator being observed, even if `animator` has been pointed elsewhere
  // since.
  if (engine::Animator* target = observedHandle_.Get())
    for (const AnimatorBoolValue* value : clip.setBools)
      if (value) target->SetBool(value->name, value->value);
  if (entering && !clip.message.empty()) log::Info(clip.message);
}

}  // namespace orvo
