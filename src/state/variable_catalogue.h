#pragma once
// The authored catalogue of the story's boolean variables (called "conditions" by authors and in
// messages): a tree of categories, each holding an ordered list of variables with their defaults.
// Two catalogues are in play at once: the current story bundle's and the global one named in the
// game settings. Lookups are always by the pair (category, variable): two categories may hold
// variables of the same id.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/record.h"

namespace orvo {

// The string hash under the hashes of variable states and requirements: 32-bit FNV-1a, so that a
// value is the same on every platform and in every run, which std::hash does not promise.
std::uint32_t VariableIdHash(std::string_view text);

// True for an empty id or one of only white space; such an id never names anything.
bool IsBlankId(std::string_view id);

struct Variable {
  Variable() = default;
  Variable(std::string id, bool defaultState);

  std::string id;             // unique within its own category (the first one wins otherwise)
  bool defaultState = false;  // the value while nothing is stored for the variable
};

struct Category {
  Category() = default;
  explicit Category(std::string id);

  std::string id;  // looked up across the whole tree, depth first
  std::vector<Variable> conditions;
  std::vector<Category> childCategories;
};

class AllLevelsVariables : public content::Record {
 public:
  // A new catalogue holds an empty root category named "global".
  AllLevelsVariables();

  Category globalCategory;

  // Back to a new empty root "global".
  void Reset();

  // The first category of that id, depth first from the root (each child's subtree before the
  // next child). A blank id is std::invalid_argument naming "categoryId"; an id that nothing has
  // is NoCategoryException.
  const Category& GetCategoryById(std::string_view categoryId) const;
  // Every category id of the tree in pre-order, the root's first.
  std::vector<std::string> AllCategoryIds() const;
  // The ids of the category's own variables, in order (not its children's). A null category is
  // std::invalid_argument naming "category".
  std::vector<std::string> AllConditionIds(const Category* category) const;
  // The category must exist (GetCategoryById's failures pass through).
  bool ConditionExists(std::string_view categoryId, std::string_view conditionId) const;
  // Null when the category holds no variable of that id; the category must exist.
  const Variable* FindVariable(std::string_view categoryId, std::string_view variableId) const;
};

}  // namespace orvo
