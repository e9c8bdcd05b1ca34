/*
 * Checks that a requirement's two ids name a condition in a catalogue, renders the requirement as
 * text, and compares and hashes requirements by those ids. Validation throws at the first failure,
 * and its order matters: the blank and null checks come first so that the lookups have ids and a
 * catalogue to work with.
 */
#include "state/requirement.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/exceptions.h"
#include "state/variable_catalogue.h"

namespace orvo {

Requirement::Requirement(std::string categoryId, std::string conditionId, const AllLevelsVariables* allLevelsVariables,
                         VariableScope scope)
    : allLevelsVariables(allLevelsVariables),
      scope(scope),
      categoryId(std::move(categoryId)),
      conditionId(std::move(conditionId)) {}

void Requirement::Validate() const { Validate(allLevelsVariables); }

void Requirement::Validate(const AllLevelsVariables* catalogue) const {
  if (IsBlankId(categoryId)) throw ValidateException("Category id can't be null. Condition id " + conditionId);
  if (IsBlankId(conditionId)) throw ValidateException("Category id " + categoryId + ", but condition id null.");
  if (!catalogue)
    throw ValidateException("allLevelsVariables refernce is not found in requirement: " + categoryId + ":" +
                            conditionId + ".");
  const Category* category = nullptr;
  // An unknown category is rethrown as ValidateException with its message kept, so the caller sees
  // the same type as for the other failed checks.
  try {
    category = &catalogue->GetCategoryById(categoryId);
  } catch (const NoCategoryException& e) {
    throw ValidateException(e.what());
  }
  const auto& own = category->conditions;
  if (std::none_of(own.begin(), own.end(), [this](const Variable& v) { return v.id == conditionId; }))
    throw ValidateException("There is no condition " + categoryId + ":" + conditionId + ".");
}

std::string Requirement::ToString() const {
  return categoryId + "." + conditionId + " required " + (requiredState ? "True" : "False");
}

bool RequirementComparer::Equals(const Requirement* x, const Requirement* y) const {
  if (!x || !y) throw std::invalid_argument("Will not compare when one element is null.");
  return x->categoryId == y->categoryId && x->conditionId == y->conditionId;
}

std::uint32_t RequirementComparer::Hash(const Requirement* requirement) const {
  if (!requirement) throw std::invalid_argument("Will not hash a null requirement.");
  // The ids are joined without a separator, so "ab" with "c" hashes like "a" with "bc". That is
  // only a collision, because Equals compares the two ids separately.
  return VariableIdHash(requirement->categoryId + requirement->conditionId);
}

}  // namespace orvo
