#pragma once
// The reactions of one or more operations, run one after another: each starts when the promise of
// the one before resolves. The run state lives in the record itself, so every operation that
// refers to the same collection sees it busy while it runs, and a second React then only warns.
//
// A reaction whose promise is already resolved when it returns continues the run at once, inside
// the same call, so a collection of instant reactions has finished by the time React returns. A
// failed reaction ends the run and is logged; it never reaches the caller, and no finish event is
// raised for it.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/record.h"
#include "interaction/operation_type.h"
#include "platform/promise/promise.h"

namespace orvo {

class AReaction;
class IInteractable;
class InteractableRef;
class InvokeEventData;

class ReactionCollection : public content::Record {
 public:
  std::vector<AReaction*> reactions;
  InteractionIcon interactionIcon = InteractionIcon::PickUp;
  // None while idle; the promise of the running reaction otherwise.
  std::optional<Promise<void>> promise;
  // Of the current or last run.
  std::string collectionDescription;
  std::string interactableName;
  std::string sceneName;

  // Starts a run, or only warns when one is in progress. Only the two start errors ("There's no
  // sequence…", "Promise is not null…") can reach the caller, and only when some reaction is not
  // fine with being interrupted in a zoom.
  void React(IInteractable& interactable, const std::string& description, const InvokeEventData* invokeEventData);

  // Rejects a pending run with TerminateReactionException (its failure path logs it); idle after.
  void Stop();
  // Rejects the run with the error "Stop", then reverts.
  void StopAndRevert(IInteractable& interactable);
  // Reverts every reaction, last to first.
  void Revert(IInteractable& interactable);

  // Every reaction is fine with being interrupted in a zoom; true for none.
  bool IsOkWhenInterruptedInZoom() const;
  std::int32_t GetReactionCount() const { return static_cast<std::int32_t>(reactions.size()); }
  // Some reaction holds a tween (the authoring preview).
  bool HasRunningEditorTweens() const;

 private:
  // What the closing line of a run names, kept apart from the record: a collection written inline
  // in a scene goes with its scene, while a timer of another scene may still finish its reaction.
  struct RunNames {
    std::string sceneName;
    std::string interactableName;
    std::string collectionDescription;
  };

  void ReactInner(const InteractableRef& interactable, std::size_t index);
  void OnReactionResolved(const InteractableRef& interactable, std::size_t index);
  void OnReactionFailed(std::size_t index, const std::exception_ptr& error);
  static void LogClosedScene(const RunNames& names);

  // The continuations of a run outlive the record when its scene goes while a reaction waits on a
  // timer of another scene; they hold this weakly and, once it is gone, only end the run with the
  // closing line, from the names of the run they belong to.
  std::shared_ptr<const bool> lifetime_ = std::make_shared<const bool>(true);
  std::shared_ptr<const RunNames> runNames_;
};

}  // namespace orvo
