#pragma once
// A requirement names one variable and the value it must have. Operations and hints carry lists
// of them; the caller asks the variable set of the requirement's scope (Variables::IsFulfilled).
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/record.h"

namespace orvo {

class AllLevelsVariables;

enum class VariableScope : std::int32_t {
  CurrentStory = 0,  // the variables of the story being played
  Global = 1,        // the variables shared by all stories
};

class Requirement : public content::Record {
 public:
  Requirement() = default;
  // `requiredState` starts true.
  Requirement(std::string categoryId, std::string conditionId, const AllLevelsVariables* allLevelsVariables,
              VariableScope scope);

  // Only the authoring check reads it; at run time the ids resolve against the set that is asked.
  const AllLevelsVariables* allLevelsVariables = nullptr;
  // `Global` asks the global set; any other value the current story's set.
  VariableScope scope = VariableScope::CurrentStory;
  std::string categoryId;
  std::string conditionId;
  bool requiredState = true;

  // Authoring check: returns when the ids resolve in `allLevelsVariables`, otherwise throws
  // ValidateException saying what is wrong.
  void Validate() const;
  // The same check against another catalogue (the one of the requirement's scope, for a
  // requirement that names none).
  void Validate(const AllLevelsVariables* catalogue) const;
  // "<category>.<condition> required True" (or False).
  std::string ToString() const;
};

// Requirements are the same when they name the same variable; scope and required state are not
// compared. Serves both as the hash and as the equality of an unordered container of pointers.
// A null requirement is refused with std::invalid_argument.
class RequirementComparer {
 public:
  bool Equals(const Requirement* x, const Requirement* y) const;
  std::uint32_t Hash(const Requirement* requirement) const;

  bool operator()(const Requirement* x, const Requirement* y) const { return Equals(x, y); }
  std::size_t operator()(const Requirement* requirement) const { return Hash(requirement); }
};

}  // namespace orvo
