/*
 * Finds a category in a tree by its id, then a variable in that category's own list. Lookups by
 * category id go through GetCategoryById, which throws instead of returning null, so a null from
 * FindVariable means only that the variable is absent. Results point into the tree, so they must
 * not be kept across Reset or a change to its vectors.
 */
#include "state/variable_catalogue.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "content/text.h"
#include "framework/exceptions.h"

namespace orvo {

namespace {

constexpr std::string_view kRootId = "global";

const Category* FindDepthFirst(const Category& category, std::string_view id) {
  if (category.id == id) return &category;
  for (const Category& child : category.childCategories)
    if (const Category* found = FindDepthFirst(child, id)) return found;
  return nullptr;
}

void CollectIds(const Category& category, std::vector<std::string>& ids) {
  ids.push_back(category.id);
  for (const Category& child : category.childCategories) CollectIds(child, ids);
}

// Looks at this category alone: a variable held by a child is not found through its parent.
const Variable* FindOwn(const Category& category, std::string_view id) {
  const auto it = std::find_if(category.conditions.begin(), category.conditions.end(),
                               [id](const Variable& v) { return v.id == id; });
  return it == category.conditions.end() ? nullptr : &*it;
}

}  // namespace

std::uint32_t VariableIdHash(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) {
    // The cast keeps bytes above 0x7f from being sign-extended where char is signed, which would
    // make the hash differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

bool IsBlankId(std::string_view id) { return content::IsBlank(id); }

Variable::Variable(std::string id, bool defaultState) : id(std::move(id)), defaultState(defaultState) {}

Category::Category(std::string id) : id(std::move(id)) {}

AllLevelsVariables::AllLevelsVariables() : globalCategory(std::string(kRootId)) {}

void AllLevelsVariables::Reset() { globalCategory = Category(std::string(kRootId)); }

const Category& AllLevelsVariables::GetCategoryById(std::string_view categoryId) const {
  // Tested before the search, so a category whose own id was left blank can never be matched.
  if (IsBlankId(categoryId)) throw std::invalid_argument("Value cannot be null. (Parameter 'categoryId')");
  const Category* found = FindDepthFirst(globalCategory, categoryId);
  if (!found) throw NoCategoryException("No category id found: `" + std::string(categoryId) + "`");
  return *found;
}

std::vector<std::string> AllLevelsVariables::AllCategoryIds() const {
  std::vector<std::string> ids;
  CollectIds(globalCategory, ids);
  return ids;
}

// The category is not checked to belong to this catalogue; its list is simply copied out.
std::vector<std::string> AllLevelsVariables::AllConditionIds(const Category* category) const {
  if (!category) throw std::invalid_argument("Value cannot be null. (Parameter 'category')");
  std::vector<std::string> ids;
  ids.reserve(category->conditions.size());
  for (const Variable& variable : category->conditions) ids.push_back(variable.id);
  return ids;
}

bool AllLevelsVariables::ConditionExists(std::string_view categoryId, std::string_view conditionId) const {
  return FindOwn(GetCategoryById(categoryId), conditionId) != nullptr;
}

const Variable* AllLevelsVariables::FindVariable(std::string_view categoryId, std::string_view variableId) const {
  return FindOwn(GetCategoryById(categoryId), variableId);
}

}  // namespace orvo
