/*
 * Turns authored targets into tweens on sprites, labels and a shader value. Each ImmediateReaction
 * resolves its handles before it starts anything, builds one tween per renderer or label, passes
 * it through Started for ease, loops and the completion event, and ends in Finish, which decides
 * how long the collection waits. Tweens handed to Keep can be rewound later. The ChangeTarget
 * methods ignore the old id and pass the new one to Retarget for each handle the reaction has.
 */
#include "reactions/sprite_reactions.h"

#include <vector>

#include <fmt/format.h>

#include "framework/exceptions.h"
#include "interaction/find_new_target.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "reactions/transform_targets.h"

namespace orvo {

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;

namespace {

// Writes only the alpha, so red, green and blue stay as they are. No start value is given here:
// the getter supplies the alpha the renderer has, so a sprite at 0.4 fades from there and not from
// 1.
tween::TweenHandle FadeAlpha(SpriteRenderer& renderer, float to, float time) {
  return renderer.engine().tweens().Fade(
      renderer, [&renderer] { return renderer.color.a; }, [&renderer](float a) { renderer.color.a = a; }, to, time);
}

// Writes the whole colour. If a FadeAlpha tween runs on the same renderer, both write its alpha
// and the later write stands.
tween::TweenHandle Tint(SpriteRenderer& renderer, Color to, float time) {
  return renderer.engine().tweens().Color(
      renderer, [&renderer] { return renderer.color; }, [&renderer](Color c) { renderer.color = c; }, to, time);
}

tween::TweenHandle FadeLabel(engine::RichText& label, float to, float time) {
  return label.engine().tweens().Fade(
      label, [&label] { return label.color.a; }, [&label](float a) { label.color.a = a; }, to, time);
}

// Every sprite renderer of the group that is drawn now: on the parent and below it, active and
// enabled.
std::vector<SpriteRenderer*> ActiveSprites(const GameObject& parent) {
  // The pointers are borrowed from the scene objects and meant for use straight away. The list is
  // complete before the caller starts its first tween, and it is empty when nothing in the group
  // is drawn.
  std::vector<SpriteRenderer*> sprites;
  parent.VisitDepthFirst(false, [&sprites](const GameObject& object) {
    for (SpriteRenderer* renderer : object.GetComponents<SpriteRenderer>())
      if (renderer->isActiveAndEnabled()) sprites.push_back(renderer);
    return true;
  });
  return sprites;
}

// Being noreturn, it lets the callers go on knowing that at least one of their two targets is set.
[[noreturn]] void NeitherSet(std::string_view reaction, std::string_view first, std::string_view second) {
  throw GameLogicException(
      fmt::format("{}: fields `{}` and `{}` both hold nothing to fade.", reaction, first, second));
}

// A new effect needs its name here and a case in ShaderEffectReaction's switch, which throws for
// values it does not handle.
constexpr content::EnumName<WhatEffect> kWhatEffectNames[] = {{"Fade", WhatEffect::Fade}};
constexpr content::EnumName<RichTextAction> kRichTextActionNames[] = {{"Fade", RichTextAction::Fade}};

}  // namespace

// The spans point into constexpr arrays at namespace scope, so they stay valid for the whole run
// of the program.
std::span<const content::EnumName<WhatEffect>> WhatEffectNames() { return kWhatEffectNames; }
std::span<const content::EnumName<RichTextAction>> RichTextActionNames() { return kRichTextActionNames; }

// Groups pass false for `raiseCompletion`, since the event is raised per tween: a group of five
// sprites would otherwise raise it five times for one reaction.
tween::TweenHandle ATweenReaction::Started(tween::TweenHandle handle, bool raiseCompletion) const {
  handle.SetEase(easeType).SetLoops(loopCount, loopType);
  if (raiseCompletion) handle.OnComplete(TweenCompletedEvent(gameEvents));
  return handle;
}

Promise<void> ATweenReaction::Finish(IInteractable& interactable, const std::string& collectionDescription,
                                     float duration) {
  // The wait is the duration alone, and `loopCount` plays no part in it: with a duration of 1.5
  // the collection waits 1.5 seconds if `waitTillFinish` is on, otherwise 0.
  return FinishReaction(&interactable, collectionDescription, waitTillFinish ? duration : 0, {});
}

// --- SpriteFadeReaction ---

Promise<void> SpriteFadeReaction::ImmediateReaction(IInteractable& interactable,
                                                    const std::string& collectionDescription) {
  SpriteRenderer* out = spriteFadeOut.Get();
  SpriteRenderer* in = spriteFadeIn.Get();
  if (!out && !in) NeitherSet(ClassName(), "spriteFadeOut", "spriteFadeIn");
  // With both sprites set, two separate tweens run side by side and each raises the completion
  // event.
  if (out) Keep(Started(FadeAlpha(*out, 0, fadeTime), true));
  if (in) Keep(Started(FadeAlpha(*in, 1, fadeTime), true));
  return Finish(interactable, collectionDescription, fadeTime);
}

void SpriteFadeReaction::ChangeTarget(int /*oldValue*/, int newValue) {
  Retarget(spriteFadeOut, newValue);
  Retarget(spriteFadeIn, newValue);
}

// --- SpriteFadeV2Reaction ---

Promise<void> SpriteFadeV2Reaction::ImmediateReaction(IInteractable& interactable,
                                                      const std::string& collectionDescription) {
  SpriteRenderer& from = Required(target, ClassName(), "target");
  SpriteRenderer& goal = Required(newFade, ClassName(), "newFade");
  // Both alphas are taken before either tween starts, so neither goal shifts as the other sprite
  // changes. With `target` at 1 and `newFade` at 0.25, `target` goes to 0.25 and, with
  // `interpolate`, `newFade` goes to 1.
  const float a = from.color.a;
  const float b = goal.color.a;
  Keep(Started(FadeAlpha(from, b, time), true));
  if (interpolate) Keep(Started(FadeAlpha(goal, a, time), true));
  return Finish(interactable, collectionDescription, time);
}

void SpriteFadeV2Reaction::ChangeTarget(int /*oldValue*/, int newValue) {
  Retarget(target, newValue);
  Retarget(newFade, newValue);
}

// --- SpriteColorReaction ---

Promise<void> SpriteColorReaction::ImmediateReaction(IInteractable& interactable,
                                                     const std::string& collectionDescription) {
  SpriteRenderer& renderer = Required(spriteTarget, ClassName(), "spriteTarget");
  Keep(Started(Tint(renderer, colorToChange, time), true));
  return Finish(interactable, collectionDescription, time);
}

void SpriteColorReaction::ChangeTarget(int /*oldValue*/, int newValue) { Retarget(spriteTarget, newValue); }

// --- SpriteGroupColorReaction ---

Promise<void> SpriteGroupColorReaction::ImmediateReaction(IInteractable& interactable,
                                                          const std::string& collectionDescription) {
  const GameObject& group = Required(parentObject, ClassName(), "parentObject");
  // A group with no drawn sprites starts no tween, yet the reaction still finishes normally and,
  // with `waitTillFinish`, still takes `time`.
  for (SpriteRenderer* renderer : ActiveSprites(group)) Keep(Started(Tint(*renderer, colorToChange, time), false));
  return Finish(interactable, collectionDescription, time);
}

void SpriteGroupColorReaction::ChangeTarget(int /*oldValue*/, int newValue) { Retarget(parentObject, newValue); }

// --- SpriteGroupFadeReaction ---

Promise<void> SpriteGroupFadeReaction::ImmediateReaction(IInteractable& interactable,
                                                         const std::string& collectionDescription) {
  const GameObject* out = parentObjectToFadeOut.Get();
  const GameObject* in = parentObjectToFadeIn.Get();
  if (!out && !in) NeitherSet(ClassName(), "parentObjectToFadeOut", "parentObjectToFadeIn");
  // The groups are handled one after the other, so a renderer that lies under both gets a tween
  // from each.
  if (out)
    for (SpriteRenderer* renderer : ActiveSprites(*out)) Keep(Started(FadeAlpha(*renderer, 0, fadeTime), false));
  if (in)
    for (SpriteRenderer* renderer : ActiveSprites(*in)) Keep(Started(FadeAlpha(*renderer, 1, fadeTime), false));
  return Finish(interactable, collectionDescription, fadeTime);
}

void SpriteGroupFadeReaction::ChangeTarget(int /*oldValue*/, int newValue) {
  Retarget(parentObjectToFadeOut, newValue);
  Retarget(parentObjectToFadeIn, newValue);
}

// --- ShaderEffectReaction ---

Promise<void> ShaderEffectReaction::ImmediateReaction(IInteractable& interactable,
                                                      const std::string& collectionDescription) {
  SpriteRenderer& renderer = Required(target, ClassName(), "target");
  switch (whatEffect) {
    case WhatEffect::Fade: {
      // The two lambdas run after this method has returned. Capturing this reference binds them to
      // the renderer's own material; a local copy would be gone by then, and changes to it would
      // never reach the sprite.
      engine::SpriteMaterial& material = renderer.material;
      Started(renderer.engine().tweens().Float(
                  renderer, [&material] { return material.GetFloat(FADE_AMOUNT); },
                  [&material](float amount) { material.SetFloat(FADE_AMOUNT, amount); }, value, time),
              true);
      break;
    }
    default:
      // Thrown before Finish, so an effect without a case fails the run and does not pass for a
      // finished one.
      throw GameLogicException(fmt::format("Unsupported shader effect: {}", content::EnumText(WhatEffectNames(), whatEffect)));
  }
  return Finish(interactable, collectionDescription, time);
}

void ShaderEffectReaction::ChangeTarget(int /*oldValue*/, int newValue) { Retarget(target, newValue); }

// --- RichTextReaction ---

Promise<void> RichTextReaction::ImmediateReaction(IInteractable& interactable,
                                                  const std::string& collectionDescription) {
  if (whatToDo == RichTextAction::Fade) {
    engine::RichText* out = fadeOut.Get();
    engine::RichText* in = fadeIn.Get();
    if (!out && !in) NeitherSet(ClassName(), "fadeOut", "fadeIn");
    // As with sprites, one label may be missing; each label that is set gets its own tween and its
    // own completion event.
    if (out) Keep(Started(FadeLabel(*out, 0, time), true));
    if (in) Keep(Started(FadeLabel(*in, 1, time), true));
  }
  return Finish(interactable, collectionDescription, time);
}

void RichTextReaction::ChangeTarget(int /*oldValue*/, int newValue) {
  Retarget(fadeOut, newValue);
  Retarget(fadeIn, newValue);
}

}  // namespace orvo
