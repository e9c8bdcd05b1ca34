#pragma once
// The base of every reaction: one authored step of a reaction collection that does something to
// the game and reports through a promise when it is done. A concrete reaction supplies its effect
// (ImmediateReaction) and whether an interrupted run is fine inside a zoom; the base starts it,
// finishes its promise after a duration on the interactable's timer, undoes its tweens, and
// re-targets it for the authoring tools.
//
// A reaction may instead carry an inner IReaction that does the work and says how long to wait;
// the base then never calls ImmediateReaction.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/record.h"
#include "interaction/find_new_target.h"
#include "platform/promise/promise.h"
#include "platform/tween/tween.h"

namespace orvo {

namespace engine {
class GameObject;
}  // namespace engine

class GameEvents;
class IInteractable;

// How long an inner reaction's work counts as running, and what to do once it is over.
struct DTOReactionResult {
  DTOReactionResult(float delayTime, std::function<void()> callback)
      : delayTime(delayTime), callback(std::move(callback)) {}

  float delayTime;                 // seconds until the reaction counts as finished
  std::function<void()> callback;  // may be empty; runs after the promise was resolved
};

// The inner implementation object of a reaction; a plain object, not authored.
class IReaction {
 public:
  virtual ~IReaction() = default;
  virtual bool IsOkWhenWillNotFinishInAZoom() const = 0;
  virtual DTOReactionResult React() = 0;
};

// Marks an inner reaction that may run in the authoring preview.
class IEditorRunnable {
 public:
  virtual ~IEditorRunnable() = default;
};

class AReaction : public content::Record {
 public:
  // The hub the reaction raises events on; set when the record is loaded.
  GameEvents* gameEvents = nullptr;
  // Every tween the current or last run started; Revert empties it.
  std::vector<tween::TweenHandle> tweens;
  std::unique_ptr<IReaction> reaction;
  // Whether the game is running (the authoring preview answers false); set when loaded.
  std::function<bool()> applicationIsPlaying;

  // --- what concrete reactions supply or may override ---
  virtual std::string Name() const { return name(); }
  // Hands services of the interactable to the inner reaction.
  virtual void InjectToReaction(IInteractable& /*interactable*/) {}
  // Whether a run of a collection holding this reaction may be cut short by its zoom closing.
  virtual bool IsOkWhenWillNotFinishInAZoom() const = 0;
  // The effect. Adds every tween it starts to `tweens` and returns, as a rule,
  // FinishReaction(&interactable, collectionDescription, duration, callback).
  virtual Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) = 0;
  // Base: only an inner reaction marked IEditorRunnable may preview.
  virtual bool CanRunInEditor() const;
  // Authoring hooks: the base of these two throws std::logic_error "This should be override by
  // classes that actually will use it.".
  virtual void AddRememberStateToTarget();
  virtual void Fix(engine::GameObject& enclosingSceneObject);
  virtual void InitializeAndInstantiate() {}
  // Replaces each target by FindNewTarget(target, newValue), leaving absent targets alone.
  virtual void ChangeTarget(int /*oldValue*/, int /*newValue*/) {}
  // Base: rewinds the tweens (delays not waited again) in list order, then empties the list. A
  // rewind that throws ends the walk with the list kept.
  virtual void Revert(IInteractable& interactable);

  // --- the base's own ---
  // The load hook: fills whichever of the two run-time values is still empty.
  void OnLoaded();
  // Sets each value only when it is still empty.
  void Initialize(std::function<bool()> isPlaying, GameEvents* events);
  // Sets both, for substitutes in tests and tools.
  void ForceInitialize(std::function<bool()> func, GameEvents* ge);
  bool CanRunNow();

  // The one entry a reaction collection uses. Skipped (with a warning, resolved at once) when it
  // cannot run now; does nothing, resolved at once, without an interactable. An error of the
  // reaction is thrown wrapped in "Exception in reaction: `<scene>`-`<object path>`-`<description>`".
  Promise<void> React(IInteractable* interactable, const std::string& collectionDescription);

  // Resolves after `time` seconds of game time on the interactable's timer, belonging to the
  // currently active playable scene (so the wait dies with that scene), then runs `timePassed`.
  // With `time` <= 0 it resolves at once, then runs `timePassed`. A timed finish without a live
  // interactable view is rejected.
  Promise<void> FinishReaction(IInteractable* interactable, const std::string& collectionDescription, float time,
                               std::function<void()> timePassed);

  // The interactable's object path for logs; see scene_object_path.h.
  static std::string SceneObjectPath(const IInteractable* interactable);

  // The re-targeting rule of the authoring tools; see find_new_target.h.
  static engine::GameObject& FindNewTarget(engine::GameObject& target, int newValue) {
    return orvo::FindNewTarget(target, newValue);
  }
  template <class C>
  static C* FindNewTarget(C& target, int newValue) {
    return orvo::FindNewTarget(target, newValue);
  }

  // "orvo::DelayReaction" and "DelayReaction".
  std::string FullTypeName() const;
  std::string ClassName() const;
};

}  // namespace orvo
