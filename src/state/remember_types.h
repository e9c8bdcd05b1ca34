#pragma once
// The remember views of scene objects, animators and sprites under their content names:
//
//   {"type": "RememberSceneObjectView", "activeOnStart": true, "saveActive": true,
//    "saveAlpha": false, "savePosition": false, "saveRotation": false}
//   {"type": "RememberAnimatorView"}                  beside an Animator
//   {"type": "RememberSpriteView", "activeOnStart": true}   beside a SpriteRenderer
namespace orvo {

namespace content {
class TypeRegistry;
}

void RegisterRememberTypes(content::TypeRegistry& registry);

}  // namespace orvo
