#pragma once
// Reactions that change how sprites and labels look: fading and tinting one sprite or every sprite
// of a group, exchanging two sprites' alphas, fading rich-text labels, and driving the sprite
// shader's fade amount.
//
// Each starts its tweens at once (durations in seconds of game time, the tween library's eases and
// loops). With `waitTillFinish` its promise resolves after the duration, so the next reaction of the
// collection waits; without, at once. The tweens a reaction keeps go into `tweens`, which Revert
// rewinds; the shader fade keeps none. Fades and tints of one target raise TweenOnCompleted when
// they complete; those of groups do not.
#include <span>
#include <string>

#include "content/enum_names.h"
#include "interaction/reaction.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace orvo {

// What every member of the family shares besides its targets and time: the loops and ease of its
// tweens, whether the collection waits for them, and its answers to the base's questions.
class ATweenReaction : public AReaction {
 public:
  int loopCount = 0;
  tween::LoopType loopType = tween::LoopType::Restart;
  tween::Ease easeType = tween::Ease::OutQuad;
  bool waitTillFinish = false;

  bool IsOkWhenWillNotFinishInAZoom() const override { return true; }
  bool CanRunInEditor() const override { return true; }

 protected:
  // The ease and loops on a tween the reaction started, and its completion raising TweenOnCompleted.
  tween::TweenHandle Started(tween::TweenHandle handle, bool raiseCompletion) const;
  // Into `tweens`, for Revert.
  void Keep(tween::TweenHandle handle) { tweens.push_back(handle); }
  // The finish: after `duration` when the collection waits.
  Promise<void> Finish(IInteractable& interactable, const std::string& collectionDescription, float duration);
};

// Fades one sprite out (alpha 0) and another in (alpha 1) together; either may be left out.
class SpriteFadeReaction : public ATweenReaction {
 public:
  engine::Handle<engine::SpriteRenderer> spriteFadeOut;
  engine::Handle<engine::SpriteRenderer> spriteFadeIn;
  float fadeTime = 1;
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;
};

// Fades `target` to the alpha `newFade` has; with `interpolate` the two exchange their alphas.
class SpriteFadeV2Reaction : public ATweenReaction {
 public:
  engine::Handle<engine::SpriteRenderer> target;
  engine::Handle<engine::SpriteRenderer> newFade;
  float time = 1;
  bool interpolate = false;
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;
};

// Tints a sprite to a colour, alpha included.
class SpriteColorReaction : public ATweenReaction {
 public:
  engine::Handle<engine::SpriteRenderer> spriteTarget;
  engine::Color colorToChange;
  float time = 0;
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;
};

// Tints every active sprite of a group (its parent included) to a colour.
class SpriteGroupColorReaction : public ATweenReaction {
 public:
  engine::Handle<engine::GameObject> parentObject;
  engine::Color colorToChange;
  float time = 1;
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;
};

// Fades every active sprite of one group out and of another in; either may be left out.
class SpriteGroupFadeReaction : public ATweenReaction {
 public:
  engine::Handle<engine::GameObject> parentObjectToFadeOut;
  engine::Handle<engine::GameObject> parentObjectToFadeIn;
  float fadeTime = 1;
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;
};

enum class WhatEffect { Fade = 0 };
std::span<const content::EnumName<WhatEffect>> WhatEffectNames();

// Tweens a property of the sprite shader on the target's own material: "_FadeAmount" for Fade.
class ShaderEffectReaction : public ATweenReaction {
 public:
  static constexpr std::string_view FADE_AMOUNT = engine::SpriteMaterial::kFadeAmount;

  engine::Handle<engine::SpriteRenderer> target;  // the renderer of the object named
  WhatEffect whatEffect = WhatEffect::Fade;
  float value = 1;
  float time = 1;
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;
};

enum class RichTextAction { Fade = 0 };
std::span<const content::EnumName<RichTextAction>> RichTextActionNames();

// Fades one rich-text label out and another in; either may be left out.
class RichTextReaction : public ATweenReaction {
 public:
  RichTextAction whatToDo = RichTextAction::Fade;
  engine::Handle<engine::RichText> fadeOut;
  engine::Handle<engine::RichText> fadeIn;
  float time = 1;
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;
};

}  // namespace orvo
