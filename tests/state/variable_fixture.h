#pragma once
// The variables fixture (tests/fixtures/variables) loaded the way the game loads it, and a
// catalogue built in code for the cases a file cannot hold comfortably.
//
// Story.asset:  global   [introSeen=false]
//                 hall   [doorOpen=false, lampOn=true, key=false]
//                   cellar [key=true]
//                 attic  [window=false]
//                 empty  []
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "content/assets.h"
#include "content/type_registry.h"
#include "state/variable_catalogue.h"
#include "state/variable_types.h"

namespace orvo::test {

inline constexpr std::string_view kStoryCatalogue = "Assets/Game/Variables/Story.asset";

struct VariableContent {
  VariableContent() : assets(std::string(ORVO_FIXTURES) + "/variables", Registered(registry)) {}

  const AllLevelsVariables& story() { return *assets.Load<AllLevelsVariables>(kStoryCatalogue); }

  static content::TypeRegistry& Registered(content::TypeRegistry& registry) {
    RegisterVariableTypes(registry);
    return registry;
  }

  content::TypeRegistry registry;
  content::Assets assets;
};

inline Category MakeCategory(std::string id, std::initializer_list<Variable> conditions,
                             std::initializer_list<Category> children = {}) {
  Category category(std::move(id));
  category.conditions = conditions;
  category.childCategories = children;
  return category;
}

}  // namespace orvo::test
