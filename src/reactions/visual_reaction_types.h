#pragma once
// The visual and animation reactions under their content names:
//
//   {"type": "SpriteFadeReaction", "spriteFadeIn": {"object": "Room/Lamp"}, "fadeTime": 1.5,
//    "waitTillFinish": true}
//   {"type": "AnimationReaction", "target": {"object": "Room/Door"}, "parameterName": "Open"}
//   {"type": "ParticleReaction", "particleSystem": {"object": "Room/Fire"}, "whatToDo": "Start"}
//   {"type": "FadeToColorReaction", "time": 0.5, "targetColor": [0, 0, 0, 1]}
//
// Eases and loops are the tween library's (interaction/tween_names.h). A reaction without the
// target it drives does not load, and a target that lacks what the reaction drives (a sprite
// renderer, an animator, a particle system, a video player, a 2D body, a collision list it is told
// to use) is a load error at that field naming the object.
namespace orvo {

namespace content {
class TypeRegistry;
}  // namespace content

// "SpriteFadeReaction", "SpriteFadeV2Reaction", "SpriteColorReaction", "SpriteGroupColorReaction",
// "SpriteGroupFadeReaction", "SpriteReaction", "ShaderEffectReaction", "AnimationReaction",
// "ParticleReaction", "RichTextReaction", "FadeToColorReaction", "FadeToImageReaction",
// "ChangeSkinReaction", "KillTweenerReaction", "PhysicsReaction", "ComponentReaction",
// "SceneObjectReaction" and "VideoReaction".
void RegisterVisualReactionTypes(content::TypeRegistry& registry);

}  // namespace orvo
