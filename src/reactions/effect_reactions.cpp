/*
 * Runs the reactions on particles, videos and physics bodies, and the one that stops tweens. Each
 * works on its target within the call and then hands over to FinishReaction; only the video ease
 * goes on afterwards, held by the engine's tweens under an id that all video reactions share.
 * PhysicsReaction and KillTweenerReaction can take their objects from the target's collision list,
 * as it stands when they run.
 */
#include "reactions/effect_reactions.h"

#include <vector>

#include "framework/exceptions.h"
#include "interaction/collision_list.h"
#include "interaction/find_new_target.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "reactions/transform_targets.h"

namespace orvo {

namespace {

constexpr content::EnumName<ParticleAction> kParticleActionNames[] = {{"Start", ParticleAction::Start},
                                                                      {"Stop", ParticleAction::Stop},
                                                                      {"Pause", ParticleAction::Pause},
                                                                      {"Simulate", ParticleAction::Simulate}};
constexpr content::EnumName<VideoAction> kVideoActionNames[] = {
    {"Resume", VideoAction::Resume}, {"Pause", VideoAction::Pause}, {"Play", VideoAction::Play}, {"Stop", VideoAction::Stop}};
constexpr content::EnumName<PhysicsReactionType> kPhysicsReactionTypeNames[] = {
    {"AddForce", PhysicsReactionType::AddForce}, {"ChangeBodyType", PhysicsReactionType::ChangeBodyType}};
constexpr content::EnumName<engine::ForceMode2D> kForceModeNames[] = {{"Force", engine::ForceMode2D::Force},
                                                                     {"Impulse", engine::ForceMode2D::Impulse}};
constexpr content::EnumName<engine::RigidbodyType2D> kBodyTypeNames[] = {{"Dynamic", engine::RigidbodyType2D::Dynamic},
                                                                        {"Kinematic", engine::RigidbodyType2D::Kinematic},
                                                                        {"Static", engine::RigidbodyType2D::Static}};

// Eases the player's playback speed from `from` to `to`, stopping every ease still running first.
void EasePlayback(engine::VideoPlayer& player, float from, float to, float time) {
  tween::Tweens& tweens = player.engine().tweens();
  // The id is shared, so this also stops an ease on another player, which then keeps the speed it
  // had reached. It has to come before the speed is set, or an older ease on this player would
  // overwrite it.
  tweens.Kill(VideoReaction::TWEEN_ID);
  player.playbackSpeed = from;
  // The ease follows the fifth power of the elapsed share: halfway through a resume the speed is
  // 0.5^5, about 0.03, and it reaches 1 only with a steep rise at the end. The callbacks hold the
  // player by reference and need it alive.
  tweens.Float(
          player, [&player] { return player.playbackSpeed; }, [&player](float speed) { player.playbackSpeed = speed; },
          to, time)
      .SetEase(tween::Ease::InQuint)
      .SetId(VideoReaction::TWEEN_ID);
}

}  // namespace

// These spans look into constexpr tables at namespace scope, which last as long as the program, so
// callers may keep them.
std::span<const content::EnumName<ParticleAction>> ParticleActionNames() { return kParticleActionNames; }
std::span<const content::EnumName<VideoAction>> VideoActionNames() { return kVideoActionNames; }
std::span<const content::EnumName<PhysicsReactionType>> PhysicsReactionTypeNames() { return kPhysicsReactionTypeNames; }
std::span<const content::EnumName<engine::ForceMode2D>> ForceMode2DNames() { return kForceModeNames; }
std::span<const content::EnumName<engine::RigidbodyType2D>> RigidbodyType2DNames() { return kBodyTypeNames; }

// --- ParticleReaction ---

Promise<void> ParticleReaction::ImmediateReaction(IInteractable& interactable,
                                                  const std::string& collectionDescription) {
  // An empty handle is accepted here: nothing is played and the reaction still finishes, so a
  // record may outlive its particle system.
  if (engine::ParticleSystem* system = particleSystem.Get()) {
    switch (whatToDo) {
      case ParticleAction::Start: system->Play(); break;
      case ParticleAction::Stop: system->Stop(); break;
      case ParticleAction::Pause: system->Pause(); break;
      case ParticleAction::Simulate: system->Simulate(simulateTime); break;
    }
  }
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

// --- VideoReaction ---

Promise<void> VideoReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  engine::VideoPlayer& player = Required(target, ClassName(), "target");
  switch (action) {
    case VideoAction::Resume:
      log::Info(" playing video");
      // Resume and Pause work on the playback speed alone and do not call the player's Play or
      // Stop. Both begin from a fixed end, so resuming a video that already runs at 1 first drops
      // it to 0.
      EasePlayback(player, 0, 1, pauseResumeTime);
      break;
    case VideoAction::Pause:
      log::Info("pausing video");
      EasePlayback(player, 1, 0, pauseResumeTime);
      break;
    // Play and Stop go straight to the player and leave `playbackSpeed`, and an ease that is
    // changing it, as they are.
    case VideoAction::Play:
      player.Play();
      break;
    case VideoAction::Stop:
      player.Stop();
      break;
    default:
      throw GameLogicException("Unhandled action: " + content::EnumText(VideoActionNames(), action));
  }
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

// --- PhysicsReaction ---

engine::Vector2 PhysicsReaction::Force() const {
  // The direction is the transform's local position, not its rotation, and its length counts. At
  // (3, 4) with `forceToAdd` 2 the force is (6, 8), of size 10; a transform at its parent's origin
  // gives no force. Without a transform the force points up, so `forceToAdd` 5 gives (0, 5).
  const engine::Transform* direction = forceDirection.Get();
  const engine::Vector2 along = direction ? direction->localPosition().xy() : engine::Vector2{0, 1};
  return along * forceToAdd;
}

Promise<void> PhysicsReaction::ImmediateReaction(IInteractable& interactable,
                                                 const std::string& collectionDescription) {
  engine::Rigidbody2D& body = Required(target, ClassName(), "target");
  std::vector<engine::Rigidbody2D*> bodies{&body};
  if (useTargetCollisionListAsTarget) {
    // The target's own body is dropped here, so it is affected only if the list contains it. It is
    // still needed in this mode, because the collision list is looked up on its object.
    bodies.clear();
    for (engine::GameObject* inside :
         CollisionObjects(CollisionListOn(body.gameObject(), ClassName(), "useTargetCollisionListAsTarget"))) {
      engine::Rigidbody2D* found = inside->GetComponent<engine::Rigidbody2D>();
      // Bodies are gathered in full before the switch below changes one, so an object without a
      // Rigidbody2D fails the run with no body pushed or retyped. An empty list is no error: the
      // loops then do nothing.
      if (!found)
        throw GameLogicException(ClassName() + ": field `useTargetCollisionListAsTarget`: `" + inside->Path() +
                                 "` in the collision list of `" + body.gameObject().Path() + "` has no Rigidbody2D.");
      bodies.push_back(found);
    }
  }
  switch (reactionType) {
    case PhysicsReactionType::ChangeBodyType:
      for (engine::Rigidbody2D* each : bodies) each->bodyType = bodyType;
      break;
    case PhysicsReactionType::AddForce: {
      // Worked out once, so every body in the run gets the same vector and mode.
      const engine::Vector2 force = Force();
      for (engine::Rigidbody2D* each : bodies) {
        if (relativeForce) {
          each->AddRelativeForce(force, forceMode);
        } else {
          each->AddForce(force, forceMode);
        }
      }
      break;
    }
    // Reached only with a value outside the enum's named cases. The throw comes before
    // FinishReaction, so such a record does not pass as finished.
    default:
      throw GameLogicException("Unsupported reaction type " + content::EnumText(PhysicsReactionTypeNames(), reactionType));
  }
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

void PhysicsReaction::ChangeTarget(int /*oldValue*/, int newValue) { Retarget(target, newValue); }

// --- KillTweenerReaction ---

Promise<void> KillTweenerReaction::ImmediateReaction(IInteractable& interactable,
                                                     const std::string& collectionDescription) {
  engine::GameObject& object = Required(target, ClassName(), "target");
  tween::Tweens& tweens = object.engine().tweens();
  // This walk is separate from the choice below, so `includeChildren` can be combined with either
  // branch.
  if (includeChildren) {
    object.VisitDepthFirst(false, [&tweens](const engine::GameObject& each) {
      // Tweens are picked by the object's transform here, whereas the video ease above is stopped
      // by its string id.
      tweens.Kill(each.transform());
      return true;
    });
  }
  // With the collision list the target's own transform is not killed by this step; that happens
  // only in the other branch, or when the list or the walk above reaches it.
  if (useCurrentCollisionListFromTarget) {
    for (engine::GameObject* inside :
         CollisionObjects(CollisionListOn(object, ClassName(), "useCurrentCollisionListFromTarget")))
      tweens.Kill(inside->transform());
  } else {
    tweens.Kill(object.transform());
  }
  // The kills are already done at this point, so `delay` holds back only the end of the reaction.
  return FinishReaction(&interactable, collectionDescription, delay, {});
}

void KillTweenerReaction::ChangeTarget(int /*oldValue*/, int newValue) { Retarget(target, newValue); }

}  // namespace orvo
