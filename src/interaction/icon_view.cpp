/*
 * Plays an icon's show and hide animation by scaling its object to match the animator's state.
 * Awake takes the components and the authored scale, the mediator then sets animator parameters
 * through Show and Press, and Update turns the resulting state into a scale each time it runs. The
 * parameter and the visible size are thus separate: after Show the icon changes size only as the
 * animator moves on.
 */
#include "interaction/icon_view.h"

#include <algorithm>
#include <utility>

#include "framework/exceptions.h"
#include "framework/settings/game_settings.h"
#include "interaction/interactable_view.h"
#include "platform/engine/animator.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/rigidbody2d.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"

namespace orvo {

IconView::IconView(engine::GameObject& owner) : View(owner) {}

IconView::~IconView() = default;

void IconView::Awake() {
  // Read before anything sets the scale to zero; taken later it could be zero, and the icon would
  // never grow again.
  authoredScale_ = transform().localScale();
  engine::GameObject& object = gameObject();
  engine::SpriteRenderer* renderer = object.GetComponent<engine::SpriteRenderer>();
  if (!renderer)
    throw OrvoEngineException("Sprite renderer on " + object.name() +
                              " can not be null. Maybe it's disabled? Is active and enabled: " +
                              (isActiveAndEnabled() ? "True" : "False") + ". It can't be disabled.");
  engine::Animator* found = object.GetComponent<engine::Animator>();
  if (!found) throw OrvoEngineException("Animator must be added to " + object.name());
  // Both handles are stored only after both checks pass, so a failed Awake leaves valid() false.
  spriteRenderer = engine::Handle<engine::SpriteRenderer>(renderer);
  animator = engine::Handle<engine::Animator>(found);
  if (const InteractableView* owner = interactable(); owner && !owner->IsEnabled())
    transform().SetLocalScale({0, 0, 0});
}

void IconView::Start() {
  if (hooks_.start) hooks_.start();
}

// Leaves a reactivated icon at zero until Update computes its scale, so it does not appear at full
// size first.
void IconView::OnDisable() { transform().SetLocalScale({0, 0, 0}); }

void IconView::Update() {
  const engine::Animator* a = animator.Get();
  // Without a controller there is no state to follow, and the scale stays as it is.
  if (!a || !a->controller()) return;
  const auto shown = [](const engine::AnimatorStateInfo& state) { return state.IsName(HIDDEN) ? 0.0f : 1.0f; };
  float weight = shown(a->GetCurrentAnimatorStateInfo(0));
  if (a->IsInTransition(0)) {
    // Blends from the current state's weight to the next one's. At progress 0.25, Hidden to Shown
    // gives 0 + (1 - 0) * 0.25 = 0.25, and Shown to Hidden gives 1 + (0 - 1) * 0.25 = 0.75.
    const float progress = a->GetTransitionProgress(0);
    weight += (shown(a->GetNextAnimatorStateInfo(0)) - weight) * progress;
  }
  const engine::Vector3 scale = authoredScale_ * std::clamp(weight, 0.0f, 1.0f);
  // Writes the transform only when the scale differs, so a resting icon does not touch it.
  if (!(transform().localScale() == scale)) transform().SetLocalScale(scale);
}

void IconView::Show(bool show, bool skipAnimation) {
  engine::Animator* a = animator.Get();
  if (!a) return;
  // Set even when the animation is skipped, because Press and ShowHide read this parameter and not
  // the state.
  a->SetBool(SHOW_HIDE, show);
  if (skipAnimation && gameObject().activeInHierarchy()) a->Play(show ? SHOWN : HIDDEN);
}

void IconView::Press() {
  engine::Animator* a = animator.Get();
  if (a && a->GetBool(SHOW_HIDE)) a->SetTrigger(PRESS);
}

void IconView::ChangeSprite(const std::string& sprite) {
  engine::SpriteRenderer* renderer = spriteRenderer.Get();
  // A missing handle is an error only if the object does have a renderer, meaning it was not taken
  // in Awake; with no renderer at all the call does nothing.
  if (!renderer) {
    if (gameObject().GetComponent<engine::SpriteRenderer>())
      throw OrvoEngineException("Interactable Icon wasn't properly initialized, because spriteRenderer is null.");
    return;
  }
  renderer->sprite = sprite;
}

void IconView::EnableSprite(bool enable) {
  if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetEnabled(enable);
}

bool IconView::ShowHide() const {
  const engine::Animator* a = animator.Get();
  return a && a->GetBool(SHOW_HIDE);
}

std::string IconView::Sprite() const {
  const engine::SpriteRenderer* renderer = spriteRenderer.Get();
  return renderer ? renderer->sprite : std::string();
}

// Each component is added only if absent, so authored ones keep their sprite, radius, controller
// and body type, and a second call adds nothing.
void IconView::AuthoringReset(engine::GameObject& object, const GameSettings& settings) {
  if (!object.GetComponent<engine::SpriteRenderer>())
    object.AddComponent<engine::SpriteRenderer>().sprite = settings.defaultInteractableIconSprite.path;
  if (!object.GetComponent<engine::CircleCollider2D>()) object.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
  if (!object.GetComponent<engine::Animator>()) {
    engine::Animator& added = object.AddComponent<engine::Animator>();
    // The animator gets a pointer to data held by the settings, not a copy made here.
    if (settings.defaultInteractableIconAnimator) added.SetController(&settings.defaultInteractableIconAnimator->data);
  }
  // The engine's bodies are always simulated, and triggers meet kinematic bodies as they meet any.
  if (!object.GetComponent<engine::Rigidbody2D>())
    object.AddComponent<engine::Rigidbody2D>().bodyType = engine::RigidbodyType2D::Kinematic;
}

// Looks the animator up on the object instead of using the view's handle, so it works on an object
// whose Awake has not run.
void IconView::Validate(const engine::GameObject& object) {
  const engine::Animator* found = object.GetComponent<engine::Animator>();
  if (!found) throw ValidateException("Icon must have animator component added.");
  if (!found->controller()) throw ValidateException("`Interaction Icon Animator` must be assigned to icon animator.");
}

InteractableView* IconView::interactable() const { return gameObject().GetComponentInParent<InteractableView>(); }

}  // namespace orvo
