/*
 * Runs a list of reactions as a chain of promises, one at a time. React records the names of the
 * run and calls ReactInner at index 0; a resolved promise leads through OnReactionResolved to the
 * next index, a rejected one to OnReactionFailed. `promise` is the busy flag they share: it must
 * be empty before ReactInner starts a reaction, and Stop empties it before rejecting, so that the
 * failure handler finds the collection idle.
 */
#include "interaction/reaction_collection.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "interaction/interactable.h"
#include "interaction/invoke_event_data.h"
#include "interaction/reaction.h"
#include "platform/log/log.h"

namespace orvo {

namespace {

std::string Message(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

bool IsTerminatePromise(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const TerminatePromiseException&) {
    return true;
  } catch (...) {
    return false;
  }
}

// Logs `message` as an error that carries `inner`.
void LogWrapped(const std::string& message, const std::exception_ptr& inner) {
  // Rethrowing makes `inner` the current exception, which is what throw_with_nested attaches to
  // the new one.
  try {
    std::rethrow_exception(inner);
  } catch (...) {
    try {
      std::throw_with_nested(std::runtime_error(message));
    } catch (const std::exception& wrapped) {
      log::Exception(wrapped);
    }
  }
}

}  // namespace

void ReactionCollection::React(IInteractable& interactable, const std::string& description,
                               const InvokeEventData* invokeEventData) {
  if (promise && promise->State() == PromiseState::Pending) {
    log::Warning(fmt::format(
        "Trying to react with a sequence that is currently in progress `{}`-`{}`-`{}`-`{}` with `{}`.",
        interactable.SceneName(), interactable.SceneObjectName(), description,
        OperationTypeName(invokeEventData ? invokeEventData->operationType : OperationType::Unknown),
        collectionDescription));
    return;
  }
  GameEvents::current().ReactionCollectionReactInitiatedEvent(interactable);
  collectionDescription = description;
  interactableName = interactable.SceneObjectName();
  sceneName = interactable.SceneName();
  // A new object for each run, so continuations of an earlier run keep the names they captured.
  runNames_ = std::make_shared<const RunNames>(RunNames{sceneName, interactableName, collectionDescription});
  log::Info("STARTING REACTION `" + sceneName + "`-`" + interactableName + "`-`" + collectionDescription + "`.");
  try {
    ReactInner(InteractableRef(interactable), 0);
  } catch (const std::exception& error) {
    if (promise) {
      Promise<void> running = *promise;
      running.TryReject(std::current_exception());
      promise.reset();
    }
    // With no reactions at all, index 0 equals size 0 and ReactInner throws, but the zoom test is
    // true for an empty list, so the run ends with a log line and nothing reaches the caller.
    if (!IsOkWhenInterruptedInZoom()) throw;
    log::Info(fmt::format("END REACTION with INTERRUPTION, BUT IT'S OK (React). `{}`-`{}`-`{}`[{}]: {}", sceneName,
                          interactableName, collectionDescription, 0, error.what()));
  }
}

void ReactionCollection::ReactInner(const InteractableRef& interactable, std::size_t index) {
  if (index == reactions.size()) {
    const std::string message = fmt::format("There's no sequence (sequences {}) at index {}.", index, index);
    log::Error(message);
    throw std::out_of_range(message);
  }
  if (promise) {
    const std::string message = fmt::format("Promise is not null and in state {}, can not react on top of it.",
                                            PromiseStateName(promise->State()));
    log::Error(message);
    throw std::logic_error(message);
  }
  std::optional<Promise<void>> started;
  try {
    AReaction* reaction = reactions[index];
    if (!reaction)
      throw std::invalid_argument(fmt::format("Reaction[{}] of `{}` is null.", index, collectionDescription));
    started = reaction->React(interactable.Get(), collectionDescription);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    if (promise) {
      Promise<void> running = *promise;
      running.TryReject(error);
      promise.reset();
    }
    // A null entry, or a reaction that throws before it returns a promise, ends the run here:
    // `promise` stays empty and later reactions are not started.
    log::Exception(error);
    return;
  }
  // Stored before Then, because an already resolved promise runs the continuation inside that
  // call. With two instant reactions, index 0 clears the promise and starts index 1, which clears
  // it again; storing it afterwards would leave the idle collection holding a settled promise.
  promise = *started;
  // The continuations capture `this` as a plain pointer, so `alive` has to be tested before a
  // member is used.
  const std::weak_ptr<const bool> alive = lifetime_;
  started->Then([this, alive, names = runNames_, interactable, index] {
           if (!alive.expired()) {
             OnReactionResolved(interactable, index);
           } else if (names) {
             // The record went with its scene: there is no run left to stop, only to report.
             LogClosedScene(*names);
           }
         })
      .Done([] {},
            [this, alive, index](const std::exception_ptr& error) {
              if (!alive.expired()) OnReactionFailed(index, error);
            });
}

void ReactionCollection::OnReactionResolved(const InteractableRef& interactable, std::size_t index) {
  IInteractable* live = interactable.Get();
  if (!live || !live->IsSceneOpened()) {
    LogClosedScene({sceneName, interactableName, collectionDescription});
    Stop();
    return;
  }
  if (index + 1 < reactions.size()) {
    // ReactInner refuses to start while a promise is set, even a resolved one.
    promise.reset();
    ReactInner(interactable, index + 1);
    return;
  }
  log::Info("END REACTION `" + sceneName + "`-`" + interactableName + "`-`" + collectionDescription + "`.");
  // Cleared before the event, so a listener finds the collection idle and can start it again.
  promise.reset();
  GameEvents::current().ReactionCollectionReactFinishedEvent(*live);
}

void ReactionCollection::LogClosedScene(const RunNames& names) {
  log::Info("END REACTION `" + names.sceneName + "`-`" + names.interactableName + "`-`" + names.collectionDescription +
            "` because scene was closed.");
}

void ReactionCollection::OnReactionFailed(std::size_t index, const std::exception_ptr& error) {
  // When Stop itself caused the failure, `promise` is already empty and this inner call returns at
  // once.
  Stop();
  if (IsOkWhenInterruptedInZoom()) {
    log::Warning(fmt::format("END REACTION with INTERRUPTION, BUT IT'S OK (ReactInner). `{}`-`{}`-`{}`[{}]: {}",
                             sceneName, interactableName, collectionDescription, index, Message(error)));
    return;
  }
  const std::string place =
      fmt::format("Exception in `{}`-`{}`-`{}`[{}]", sceneName, interactableName, collectionDescription, index);
  // A warning carries no inner error, so its text says what ended the run; the error's inner one does.
  if (IsTerminatePromise(error)) {
    log::Warning(place + ": " + Message(error));
  } else {
    LogWrapped(place, error);
  }
}

void ReactionCollection::Stop() {
  if (!promise) return;
  // The local copy keeps the promise usable after the member is emptied. Emptying comes first
  // because rejecting can run OnReactionFailed, which calls Stop again.
  Promise<void> running = *promise;
  promise.reset();
  if (running.State() == PromiseState::Pending) running.Reject(TerminateReactionException());
}

void ReactionCollection::StopAndRevert(IInteractable& interactable) {
  if (promise) {
    Promise<void> running = *promise;
    promise.reset();
    running.TryReject(std::runtime_error("Stop"));
  }
  Revert(interactable);
}

void ReactionCollection::Revert(IInteractable& interactable) {
  // Going backwards matters when reactions share a target: if the first moved it from 0 to 5 and
  // the second from 5 to 9, rewinding the second gives 5 and then the first gives 0.
  for (auto it = reactions.rbegin(); it != reactions.rend(); ++it)
    if (*it) (*it)->Revert(interactable);
}

bool ReactionCollection::IsOkWhenInterruptedInZoom() const {
  // A null entry counts as not fine, so a run that holds one reports its failures as errors and
  // not as an accepted interruption.
  return std::all_of(reactions.begin(), reactions.end(),
                     [](const AReaction* reaction) { return reaction && reaction->IsOkWhenWillNotFinishInAZoom(); });
}

bool ReactionCollection::HasRunningEditorTweens() const {
  return std::any_of(reactions.begin(), reactions.end(),
                     [](const AReaction* reaction) { return reaction && !reaction->tweens.empty(); });
}

}  // namespace orvo
