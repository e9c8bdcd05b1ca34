#pragma once
// A hint of the pager: authored per chapter, offered while the story's state says it applies.
//
// A hint is finished once its deactivation requirement (or the alternative one) holds; it is
// active when it is not finished, its activation requirement (if it has one) holds, and every
// hint listed before it is finished. Each requirement is read from the variables of its own scope.
#include <string>
#include <vector>

#include "content/record.h"
#include "content/references.h"

namespace orvo {

class Chapter;
class GameSettings;
class Requirement;
class StoryBundle;
class Variables;

class Hint : public content::Record {
 public:
  // Authoring reference only; the chapter that lists the hint is what the pager reads.
  const Chapter* chapter = nullptr;
  std::vector<const Hint*> previousHints;
  std::string title;     // translation label
  std::string hintText;  // translation label, may be blank
  content::AssetPath hintImage;
  bool activateRequirementIsSet = false;
  const Requirement* activateRequirement = nullptr;
  bool deactivateRequirementIsSet = false;
  const Requirement* deactivateRequirement = nullptr;
  bool alternativeDeactiveRequirementIsSet = false;
  const Requirement* alternativeDeactivateRequirement = nullptr;

  // Throws GameLogicException "Case not handled <scope>" for a requirement of another scope, and
  // "DeactivateRequirementSet is true, but the actual requirement is null." for a set flag
  // without its requirement.
  bool IsActive(const Variables& globalVariables, const Variables& currentStoryVariables) const;
  bool IsDeactivationRequirementFulfilled(const Variables& globalVariables,
                                          const Variables& currentStoryVariables) const;
  // The activation requirement's variable in `variables` has its required state.
  bool IsActivationRequirementFulfilled(const Variables& variables) const;
  // For the authoring tools: the story bundle of the first chapter of the settings that lists
  // this hint. GameLogicException when no chapter lists it.
  const StoryBundle& GetHintStoryBundle(const GameSettings& settings) const;
};

}  // namespace orvo
