/*
 * Copies the chosen parts of the followed transform onto the owner's on every update, and leaves
 * the owner where it is while there is nothing to follow.
 */
#include "reactions/follow_object.h"

#include "platform/engine/transform.h"

namespace orvo {

void FollowObject::Update() {
  const engine::Transform* followed = objectToFollow.Get();
  if (!followed) return;
  engine::Transform& own = transform();
  if (followTargetsPosition) {
    engine::Vector3 position = followed->position();
    if (ignoreZPosition) position.z = own.position().z;
    own.SetPosition(position);
  }
  if (followTargetsRotation) own.SetRotation(followed->rotation());
  if (followTargetsScale) own.SetLocalScale(followed->localScale());
}

}  // namespace orvo
