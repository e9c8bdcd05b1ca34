/*
 * Starts a reaction, settles its promise and undoes its tweens, whatever the concrete effect is.
 * React checks that running is allowed and that there is an interactable, then takes one of two
 * paths: ImmediateReaction of the concrete class, or the inner reaction, whose delay and callback
 * go to FinishReaction. FinishReaction settles at once or leaves a timer action holding a copy of
 * the promise, so resolving that copy reaches the caller. The play test and the event hub are
 * filled on load and can be replaced through ForceInitialize.
 */
#include "interaction/reaction.h"

#include <exception>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include <fmt/format.h>

#include "framework/game_events.h"
#include "interaction/interactable.h"
#include "interaction/scene_object_path.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/mediation/type_name.h"
#include "scenes/scene_controller.h"
#include "services/timer_service.h"

namespace orvo {

namespace {

// Our runtime has no authoring editor outside play: whenever reactions run, the game runs. One
// function object serves every reaction.
const std::function<bool()>& DefaultApplicationIsPlaying() {
  static const std::function<bool()> isPlaying = [] { return true; };
  return isPlaying;
}

constexpr const char* kOverrideMe = "This should be override by classes that actually will use it.";

}  // namespace

// The cast crosses from IReaction to an unrelated base, so it looks at the inner object's real
// class. Without an inner reaction it gives null, hence false.
bool AReaction::CanRunInEditor() const { return dynamic_cast<const IEditorRunnable*>(reaction.get()) != nullptr; }

void AReaction::AddRememberStateToTarget() { throw std::logic_error(kOverrideMe); }

void AReaction::Fix(engine::GameObject& /*enclosingSceneObject*/) { throw std::logic_error(kOverrideMe); }

void AReaction::Revert(IInteractable& /*interactable*/) {
  for (tween::TweenHandle& tween : tweens) tween.Rewind(false);
  tweens.clear();
}

void AReaction::OnLoaded() { Initialize(DefaultApplicationIsPlaying(), &GameEvents::current()); }

void AReaction::Initialize(std::function<bool()> isPlaying, GameEvents* events) {
  // Values set earlier through ForceInitialize survive loading, because a filled one is kept.
  if (!applicationIsPlaying) applicationIsPlaying = std::move(isPlaying);
  if (!gameEvents) gameEvents = events;
}

void AReaction::ForceInitialize(std::function<bool()> func, GameEvents* ge) {
  applicationIsPlaying = std::move(func);
  gameEvents = ge;
}

bool AReaction::CanRunNow() {
  // Covers a reaction used before loading or forced to an empty function, since calling an empty
  // std::function throws.
  if (!applicationIsPlaying) applicationIsPlaying = DefaultApplicationIsPlaying();
  return applicationIsPlaying() || CanRunInEditor();
}

Promise<void> AReaction::React(IInteractable* interactable, const std::string& collectionDescription) {
  if (!CanRunNow()) {
    log::Warning("reaction " + ClassName() + " can not run in editor, skipping.");
    return FinishReaction(interactable, collectionDescription, 0, {});
  }
  if (!interactable) return FinishReaction(interactable, collectionDescription, 0, {});
  try {
    // Runs before the inner reaction is tested, so an override can be called while `reaction` is
    // empty.
    InjectToReaction(*interactable);
    if (!reaction) return ImmediateReaction(*interactable, collectionDescription);
    log::Info(ClassName() + " on `" + interactable->SceneObjectName() + "`-`" + collectionDescription + "`.");
    DTOReactionResult result = reaction->React();
    return FinishReaction(interactable, collectionDescription, result.delayTime, std::move(result.callback));
  } catch (const std::exception&) {
    const engine::GameObject* object = interactable->SceneObject();
    const std::string sceneName = object ? interactable->SceneName() : "";
    const std::string path = object ? object->Path() : "";
    // Thrown inside the handler, so the original error stays nested in the new one. Errors thrown
    // by FinishReaction on the inner path are wrapped too, while a promise rejected later is not.
    std::throw_with_nested(std::runtime_error("Exception in reaction: `" + sceneName + "`-`" + path + "`-`" +
                                              collectionDescription + "`"));
  }
}

Promise<void> AReaction::FinishReaction(IInteractable* interactable, const std::string& collectionDescription,
                                        float time, std::function<void()> timePassed) {
  Promise<void> promise;
  // Nobody else holds the promise yet, so here `timePassed` runs before the caller can attach a
  // continuation. In the timed case the caller has had the promise since the wait began, and it is
  // resolved before `timePassed` runs.
  if (time <= 0) {
    promise.Resolve();
    if (timePassed) timePassed();
    return promise;
  }
  if (!interactable || !interactable->AsSceneComponent()) {
    promise.Reject(std::runtime_error("Interactable is null on `" + collectionDescription +
                                      "`. Can't invoke timer service. Stopping promise."));
    return promise;
  }
  ITimerService* timer = interactable->TimerService();
  const ISceneController* scenes = interactable->SceneControllerView();
  if (!timer || !scenes)
    throw std::logic_error("Interactable `" + interactable->SceneObjectName() + "` has no " +
                           (timer ? "scene controller" : "timer service") + "; `" + collectionDescription +
                           "` can not wait " + fmt::format("{}", time) + "s.");
  const SceneType sceneType = scenes->GetCurrentlyActivePlayableSceneType();
  // The action captures no `this`: the names are copied and the interactable is held by a
  // reference that can tell when it is destroyed, so the log lines do not need the reaction.
  timer->AddOnce(time, TimerContext::CurrentScene, sceneType,
                 TimerAction([promise, held = InteractableRef(*interactable), collectionDescription, time,
                              timePassed = std::move(timePassed), typeName = FullTypeName()]() mutable {
                   const std::string path = orvo::SceneObjectPath(held);
                   log::Info(fmt::format("Timer service invoked after {}s, finishing `{}`-`{}`-`{}` promise ", time,
                                         path, collectionDescription, typeName));
                   // A stop during the wait may already have rejected the promise; `timePassed` is
                   // then dropped as well.
                   if (promise.State() != PromiseState::Pending) {
                     log::Warning(fmt::format(
                         "Reaction `{}`-`{}`-`{}` did not resolve promise, because it was already resolved.", path,
                         collectionDescription, typeName));
                     return;
                   }
                   promise.Resolve();
                   if (timePassed) timePassed();
                 }));
  return promise;
}

std::string AReaction::SceneObjectPath(const IInteractable* interactable) {
  return orvo::SceneObjectPath(interactable);
}

std::string AReaction::FullTypeName() const { return mediation::TypeName(typeid(*this)); }

std::string AReaction::ClassName() const { return mediation::WithoutNamespaces(FullTypeName()); }

}  // namespace orvo
