/*
 * Decides whether a hint is finished, whether it may start and whether it is to be offered.
 * IsActive asks these questions in turn and stops at the first refusal; each answer comes down to
 * Holds on the variables that VariablesOfScope picks. Nothing is stored, so a result is only as
 * current as the variables passed in.
 */
#include "scenes/hint.h"

#include <algorithm>
#include <string>

#include "framework/exceptions.h"
#include "framework/settings/game_settings.h"
#include "scenes/chapter.h"
#include "state/requirement.h"
#include "state/variables.h"

namespace orvo {

namespace {

const Variables& VariablesOfScope(const Requirement& requirement, const Variables& globalVariables,
                                  const Variables& currentStoryVariables) {
  switch (requirement.scope) {
    case VariableScope::CurrentStory: return currentStoryVariables;
    case VariableScope::Global: return globalVariables;
  }
  throw GameLogicException("Case not handled " + std::to_string(static_cast<int>(requirement.scope)));
}

// Compares for equality, not for progress: once the variable moves on to another state the
// requirement no longer holds, and a hint that was finished by it counts as unfinished again.
bool Holds(const Requirement& requirement, const Variables& variables) {
  return variables.GetState(requirement.categoryId, requirement.conditionId) == requirement.requiredState;
}

bool FinishedBy(bool isSet, const Requirement* requirement, const Variables& globalVariables,
                const Variables& currentStoryVariables) {
  // The flag decides, not the pointer: a requirement that is present but not flagged is ignored.
  if (!isSet) return false;
  if (!requirement) throw GameLogicException("DeactivateRequirementSet is true, but the actual requirement is null.");
  return Holds(*requirement, VariablesOfScope(*requirement, globalVariables, currentStoryVariables));
}

}  // namespace

// The alternative is evaluated only when the first requirement does not hold. With neither flag
// set, a hint is never finished.
bool Hint::IsDeactivationRequirementFulfilled(const Variables& globalVariables,
                                              const Variables& currentStoryVariables) const {
  return FinishedBy(deactivateRequirementIsSet, deactivateRequirement, globalVariables, currentStoryVariables) ||
         FinishedBy(alternativeDeactiveRequirementIsSet, alternativeDeactivateRequirement, globalVariables,
                    currentStoryVariables);
}

// Does not look at the requirement's scope; the caller must pass the variables that belong to it.
bool Hint::IsActivationRequirementFulfilled(const Variables& variables) const {
  // A set flag without its requirement cannot hold; the loader refuses such a hint, this keeps a
  // hint made in code from reading through a null.
  if (!activateRequirement) throw GameLogicException("ActivateRequirementSet is true, but the actual requirement is null.");
  return Holds(*activateRequirement, variables);
}

bool Hint::IsActive(const Variables& globalVariables, const Variables& currentStoryVariables) const {
  if (IsDeactivationRequirementFulfilled(globalVariables, currentStoryVariables)) return false;
  if (activateRequirementIsSet) {
    // Needed although the function called below has the same test, because VariablesOfScope
    // dereferences the requirement before that function runs.
    if (!activateRequirement)
      throw GameLogicException("ActivateRequirementSet is true, but the actual requirement is null.");
    if (!IsActivationRequirementFulfilled(
            VariablesOfScope(*activateRequirement, globalVariables, currentStoryVariables)))
      return false;
  }
  // An empty list passes, and null entries count as finished. Only the listed hints are asked, not
  // their own predecessors: if C lists B and B lists A, C can be active with A unfinished as long
  // as B is finished.
  return std::all_of(previousHints.begin(), previousHints.end(), [&](const Hint* previous) {
    return !previous || previous->IsDeactivationRequirementFulfilled(globalVariables, currentStoryVariables);
  });
}

const StoryBundle& Hint::GetHintStoryBundle(const GameSettings& settings) const {
  // The hint is found by its address, so a copy of a listed hint is not recognised.
  for (const Chapter* candidate : settings.chapters)
    if (candidate && std::find(candidate->hints.begin(), candidate->hints.end(), this) != candidate->hints.end())
      return candidate->GetStoryBundle(settings.storyBundles);
  throw GameLogicException("Hint " + name() + " is not listed in any chapter of Game Settings.");
}

}  // namespace orvo
