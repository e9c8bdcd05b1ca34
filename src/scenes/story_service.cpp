/*
 * Holds the two story pointers behind getters that throw while their pointer is null, and gives
 * the mock the same check for the global catalogue. The service stores plain pointers and doesn't
 * own what they point to.
 */
#include "scenes/story_service.h"

#include <stdexcept>

#include "framework/exceptions.h"

namespace orvo {

namespace {

// Shared by both services so that a missing catalogue fails with the same exception and text in
// each.
const AllLevelsVariables& Required(const AllLevelsVariables* globalVariables) {
  if (!globalVariables)
    throw GameLogicException("Global AllLevelsVariables isn't set. Make sure that it's assigned in GameSettings.");
  return *globalVariables;
}

// Being noreturn lets the mock's value-returning methods consist of this call alone, without a
// return statement.
[[noreturn]] void NotImplemented() { throw std::logic_error("The method or operation is not implemented."); }

}  // namespace

const StoryBundle& StoryService::GetCurrentStoryBundle() const {
  if (!currentStoryBundle_) throw CurrentStoryNotFoundException("Current story bundle isn't set yet.");
  return *currentStoryBundle_;
}

const AllLevelsVariables& StoryService::GetGlobalVariables() const { return Required(globalVariables_); }

bool MockStoryService::IsCurrentStoryBundleSet() const { NotImplemented(); }
const StoryBundle& MockStoryService::GetCurrentStoryBundle() const { NotImplemented(); }
const AllLevelsVariables& MockStoryService::GetGlobalVariables() const { return Required(globalVariables_); }
void MockStoryService::SetCurrentStoryBundle(const StoryBundle*) { NotImplemented(); }
void MockStoryService::SetGlobalVariables(const AllLevelsVariables*) { NotImplemented(); }

}  // namespace orvo
