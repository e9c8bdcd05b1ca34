/*
 * Reads the visual reactions (sprites, animation, particles, screen fades, physics, video and the
 * like) from content records and registers their readers by type name. A reader fills the shared
 * reaction fields first, then its own, and then checks them; value checks look at the members, so
 * they have to follow the reads. Whatever depends on the object behind a handle cannot be judged
 * yet, so it is queued with CheckLater and runs once the scene's objects are known.
 * RegisterVisualReactionTypes is the only entry point.
 */
#include "reactions/visual_reaction_types.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "interaction/collision_list.h"
#include "platform/engine/animator.h"
#include "reactions/animation_reactions.h"
#include "reactions/effect_reactions.h"
#include "reactions/reaction_fields.h"
#include "reactions/reaction_types.h"
#include "reactions/screen_fade_reactions.h"
#include "reactions/sprite_reactions.h"
#include "reactions/switch_reactions.h"
#include "state/remember_views.h"

namespace orvo {

namespace {

using content::FieldReader;

// The loops, ease and wait of a tweening member.
void ReadTweening(ATweenReaction& c, FieldReader& r) {
  // These field names are shared by the readers that call this, so renaming one here changes the
  // content format of all those reactions.
  ReadLoops(r, c.loopCount, c.loopType);
  ReadEase(r, "easeType", c.easeType);
  r.Read("waitTillFinish", c.waitTillFinish);
}

// The two overloads let NeedsComponent take a handle to an object or to a component; null stays
// null in both.
const engine::GameObject* ObjectOf(const engine::GameObject* object) { return object; }
const engine::GameObject* ObjectOf(const engine::Component* component) {
  return component ? &component->gameObject() : nullptr;
}

// Once the scene's objects are known: the object the field names carries the component an option
// of the reaction needs, unless it carries `Unless`, which stands in for it.
template <class Needed, class Unless = void, class Target>
void NeedsComponent(FieldReader& r, const engine::Handle<Target>& field, std::string_view name, std::string why) {
  // The check runs after this function has returned. The name and reason are therefore copied into
  // it, while the field is held by reference so that its resolved value is seen; the record must
  // stay at its address until then.
  r.CheckLater([&field, name = std::string(name), why = std::move(why)](const FieldReader::LaterFail& fail) {
    const engine::GameObject* object = ObjectOf(field.Get());
    // An empty field passes here; demanding that it be filled is NeedsField's part.
    if (!object) return;
    if constexpr (!std::is_void_v<Unless>) {
      if (object->GetComponent<Unless>()) return;
    }
    // `why` continues the sentence after "has no", so it has to begin with the component's name.
    if (!object->GetComponent<Needed>()) fail(name, "`" + object->Path() + "` has no " + why);
  });
}

void ReadSpriteFade(SpriteFadeReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("spriteFadeOut", c.spriteFadeOut);
  r.Read("spriteFadeIn", c.spriteFadeIn);
  r.Read("fadeTime", c.fadeTime);
  ReadTweening(c, r);
  // One of the two is enough, so a record can fade a sprite in without fading another out; the
  // JSON registered for this type names only spriteFadeIn.
  NeedsOneOf(r, "spriteFadeOut", "spriteFadeIn");
  // Takes the member's value, so it must come after the read of fadeTime. Zero is accepted.
  NotNegative(r, "fadeTime", c.fadeTime);
}

void ReadSpriteFadeV2(SpriteFadeV2Reaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("target", c.target);
  r.Read("newFade", c.newFade);
  r.Read("time", c.time);
  r.Read("interpolate", c.interpolate);
  ReadTweening(c, r);
  NeedsField(r, "target");
  // Checked by field name, not by value, so a forgotten newFade is not mistaken for the member's
  // default.
  NeedsField(r, "newFade");
  NotNegative(r, "time", c.time);
}

void ReadSpriteColor(SpriteColorReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("spriteTarget", c.spriteTarget);
  r.Read("colorToChange", c.colorToChange);
  r.Read("time", c.time);
  ReadTweening(c, r);
  // Only the target is demanded; a record may leave out colorToChange, as the registered JSON
  // does.
  NeedsField(r, "spriteTarget");
  NotNegative(r, "time", c.time);
}

void ReadSpriteGroupColor(SpriteGroupColorReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("parentObject", c.parentObject);
  r.Read("colorToChange", c.colorToChange);
  r.Read("time", c.time);
  ReadTweening(c, r);
  // Demands the parent field alone; whether sprites hang under that object is not looked at while
  // reading.
  NeedsField(r, "parentObject");
  NotNegative(r, "time", c.time);
}

void ReadSpriteGroupFade(SpriteGroupFadeReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("parentObjectToFadeOut", c.parentObjectToFadeOut);
  r.Read("parentObjectToFadeIn", c.parentObjectToFadeIn);
  r.Read("fadeTime", c.fadeTime);
  ReadTweening(c, r);
  // As with the single sprite fade, either parent alone makes a usable record.
  NeedsOneOf(r, "parentObjectToFadeOut", "parentObjectToFadeIn");
  NotNegative(r, "fadeTime", c.fadeTime);
}

void ReadSprite(SpriteReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("spriteTarget", c.spriteTarget);
  r.Read("enable", c.enable);
  r.Read("disable", c.disable);
  r.Read("saveState", c.saveState);
  NeedsField(r, "spriteTarget");
}

void ReadShaderEffect(ShaderEffectReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("target", c.target);
  // The accepted names come from WhatEffectNames, so a new effect needs an entry there before
  // content can name it.
  r.ReadEnum("whatEffect", c.whatEffect, WhatEffectNames());
  r.Read("value", c.value);
  r.Read("time", c.time);
  ReadTweening(c, r);
  NeedsField(r, "target");
  NotNegative(r, "time", c.time);
}

void ReadAnimation(AnimationReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("target", c.target);
  r.ReadEnum("actionType", c.actionType, ActionTypeNames());
  r.Read("parameterName", c.parameterName);
  r.Read("pauseResumeTime", c.pauseResumeTime);
  r.Read("isTrigger", c.isTrigger);
  r.Read("cleanTrigger", c.cleanTrigger);
  r.Read("cleanTriggerTime", c.cleanTriggerTime);
  r.Read("isBool", c.isBool);
  r.Read("boolValue", c.boolValue);
  r.Read("saveState", c.saveState);
  r.Read("isOkIfNotSaved", c.isOkIfNotSaved);
  r.Read("delay", c.delay);
  NeedsField(r, "target");
  // The parameter checks apply only when a trigger or bool is to be set. Other action types may
  // leave parameterName empty, and so may SetParameter with both flags off.
  const bool setsOne = c.actionType == ActionType::SetParameter && (c.isTrigger || c.isBool);
  if (setsOne && c.parameterName.empty()) r.Fail("parameterName", "names no parameter to set");
  // Written as "not more than 0" so that NaN fails too, which a plain `<= 0` would let through.
  // With isTrigger and cleanTrigger set, a time of 0 is refused and 0.5 passes; with cleanTrigger
  // off the time is not looked at.
  if (setsOne && c.isTrigger && c.cleanTrigger && !(c.cleanTriggerTime > 0))
    r.Fail("cleanTriggerTime", "must be more than 0 for the trigger to be withdrawn, got " +
                                   std::to_string(c.cleanTriggerTime));
  // Unlike cleanTriggerTime, these two are checked for every action type, and zero is accepted.
  NotNegative(r, "pauseResumeTime", c.pauseResumeTime);
  NotNegative(r, "delay", c.delay);
}

void ReadParticle(ParticleReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("particleSystem", c.particleSystem);
  r.ReadEnum("whatToDo", c.whatToDo, ParticleActionNames());
  r.Read("simulateTime", c.simulateTime);
  // The only check here: particleSystem is not demanded, so the type is registered without JSON.
  NotNegative(r, "simulateTime", c.simulateTime);
}

void ReadRichText(RichTextReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.ReadEnum("whatToDo", c.whatToDo, RichTextActionNames());
  r.Read("fadeOut", c.fadeOut);
  r.Read("fadeIn", c.fadeIn);
  r.Read("time", c.time);
  ReadTweening(c, r);
  // Text can fade out, in or both, so one of the fields is enough.
  NeedsOneOf(r, "fadeOut", "fadeIn");
  NotNegative(r, "time", c.time);
}

// Takes the base class so that the colour fade and the image fade share it. ReadTweening does not
// fit: a screen fade reads no loops or ease, and its wait field is spelled waitUntilFinish, not
// waitTillFinish.
void ReadScreenFade(AScreenFadeReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("time", c.time);
  r.Read("waitUntilFinish", c.waitUntilFinish);
  r.Read("targetColor", c.targetColor);
  NotNegative(r, "time", c.time);
}

void ReadChangeSkin(ChangeSkinReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("target", c.target);
  // Reads and demands the name in one step, where the target below is read first and demanded
  // afterwards.
  r.Required("skinName", c.skinName);
  NeedsField(r, "target");
  // The data is known once the target resolves, when its file or record came with the scene.
  r.CheckLater([&c](const FieldReader::LaterFail& fail) {
    // A target that did not resolve, or a skeleton without data, passes: there is no list of skins
    // to compare with. The record is held by reference, so skinName is read when the check runs.
    const skeletal::SkeletonAnimation* skeleton = c.target.Get();
    const skeletal::SkeletonData* data = skeleton ? skeleton->skeletonData() : nullptr;
    if (data && !data->FindSkin(c.skinName))
      fail("skinName", "the skeleton of `" + skeleton->gameObject().Path() + "` has no skin `" + c.skinName +
                           "` (it has " + data->SkinNames() + ")");
  });
}

void ReadKillTweener(KillTweenerReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("target", c.target);
  r.Read("includeChildren", c.includeChildren);
  r.Read("useCurrentCollisionListFromTarget", c.useCurrentCollisionListFromTarget);
  r.Read("delay", c.delay);
  NeedsField(r, "target");
  NotNegative(r, "delay", c.delay);
  // The option has to be read before this test. While it is off, a target without a CollisionList
  // is accepted.
  if (c.useCurrentCollisionListFromTarget)
    NeedsComponent<CollisionList>(r, c.target, "target", "CollisionList, which `useCurrentCollisionListFromTarget` takes");
}

void ReadPhysics(PhysicsReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("target", c.target);
  // The force and body type fields below are read whatever this says, so a record may carry fields
  // that belong to another reactionType.
  r.ReadEnum("reactionType", c.reactionType, PhysicsReactionTypeNames());
  r.Read("forceToAdd", c.forceToAdd);
  r.Read("forceDirection", c.forceDirection);
  r.Read("relativeForce", c.relativeForce);
  r.ReadEnum("forceMode", c.forceMode, ForceMode2DNames());
  r.Read("useTargetCollisionListAsTarget", c.useTargetCollisionListAsTarget);
  r.ReadEnum("bodyType", c.bodyType, RigidbodyType2DNames());
  NeedsField(r, "target");
  // The list is looked for on the target itself, and only when the option asks for the list's
  // objects.
  if (c.useTargetCollisionListAsTarget)
    NeedsComponent<CollisionList>(r, c.target, "target", "CollisionList, which `useTargetCollisionListAsTarget` takes");
}

void ReadComponent(ComponentReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("target", c.target);
  r.Read("animator", c.animator);
  r.Read("enable", c.enable);
  r.Read("disable", c.disable);
  // Without `animator` nothing more is demanded, not even a target, which is why this type is
  // registered without JSON. Both checks below matter only when there is an Animator to switch.
  if (!c.animator) return;
  NeedsField(r, "target");
  NeedsComponent<engine::Animator>(r, c.target, "target", "Animator, which `animator` switches");
}

void ReadSceneObject(SceneObjectReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("target", c.target);
  r.Read("useCurrentCollisionListFromTarget", c.useCurrentCollisionListFromTarget);
  r.Read("enable", c.enable);
  r.Read("disable", c.disable);
  r.Read("saveState", c.saveState);
  NeedsField(r, "target");
  // A target that carries RememberSceneObjectView passes without a CollisionList, since the view
  // stands in for it; a target with neither fails, naming the missing list.
  if (c.useCurrentCollisionListFromTarget)
    NeedsComponent<CollisionList, RememberSceneObjectView>(
        r, c.target, "target", "CollisionList, which `useCurrentCollisionListFromTarget` takes");
}

void ReadVideo(VideoReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("target", c.target);
  r.ReadEnum("action", c.action, VideoActionNames());
  r.Read("pauseResumeTime", c.pauseResumeTime);
  NeedsField(r, "target");
  // Checked for every action, not only for those that pause or resume.
  NotNegative(r, "pauseResumeTime", c.pauseResumeTime);
}

}  // namespace

// The JSON beside a type names fields its reader demands, so a field newly demanded by a reader
// belongs in the JSON here as well. Where either of two fields will do, one is given; types whose
// readers can pass with no fields of their own have none.
void RegisterVisualReactionTypes(content::TypeRegistry& registry) {
  registry.Record<SpriteFadeReaction>("SpriteFadeReaction", ReadSpriteFade, R"({"spriteFadeIn": null})");
  registry.Record<SpriteFadeV2Reaction>("SpriteFadeV2Reaction", ReadSpriteFadeV2, R"({"target": null, "newFade": null})");
  registry.Record<SpriteColorReaction>("SpriteColorReaction", ReadSpriteColor, R"({"spriteTarget": null})");
  registry.Record<SpriteGroupColorReaction>("SpriteGroupColorReaction", ReadSpriteGroupColor,
                                            R"({"parentObject": null})");
  registry.Record<SpriteGroupFadeReaction>("SpriteGroupFadeReaction", ReadSpriteGroupFade,
                                           R"({"parentObjectToFadeIn": null})");
  registry.Record<SpriteReaction>("SpriteReaction", ReadSprite, R"({"spriteTarget": null})");
  registry.Record<ShaderEffectReaction>("ShaderEffectReaction", ReadShaderEffect, R"({"target": null})");
  // parameterName is given because ReadAnimation refuses an empty one when a trigger or bool is to
  // be set.
  registry.Record<AnimationReaction>("AnimationReaction", ReadAnimation,
                                     R"({"target": null, "parameterName": "Open"})");
  registry.Record<ParticleReaction>("ParticleReaction", ReadParticle);
  registry.Record<RichTextReaction>("RichTextReaction", ReadRichText, R"({"fadeIn": null})");
  // Needs no reader of its own: it reads nothing beyond the shared screen fade fields.
  registry.Record<FadeToColorReaction>("FadeToColorReaction", ReadScreenFade);
  registry.Record<FadeToImageReaction>(
      "FadeToImageReaction",
      [](FadeToImageReaction& c, FieldReader& r) {
        // The shared fields come first, then the sprite, which has to be named because this fade
        // demands an image.
        ReadScreenFade(c, r);
        r.Required("targetSprite", c.targetSprite);
      },
      R"({"targetSprite": "Assets/Picture.png"})");
  // ChangeSkin demands both fields, but the skin's existence is only checked against a target that
  // has resolved, so a null target passes that later check.
  registry.Record<ChangeSkinReaction>("ChangeSkinReaction", ReadChangeSkin,
                                      R"({"target": null, "skinName": "default"})");
  registry.Record<KillTweenerReaction>("KillTweenerReaction", ReadKillTweener, R"({"target": null})");
  registry.Record<PhysicsReaction>("PhysicsReaction", ReadPhysics, R"({"target": null})");
  registry.Record<ComponentReaction>("ComponentReaction", ReadComponent);
  registry.Record<SceneObjectReaction>("SceneObjectReaction", ReadSceneObject, R"({"target": null})");
  registry.Record<VideoReaction>("VideoReaction", ReadVideo, R"({"target": null})");
}

}  // namespace orvo
