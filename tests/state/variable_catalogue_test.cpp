/*
 * Checks the catalogue, a tree of categories under a root named global, each with its own
 * variables and child categories. Ids are found by a depth-first search from the root, and a
 * variable is then looked up among that category's own conditions, without going into its children
 * or parents. Most tests build their tree in code with MakeCategory; the last two load asset
 * files, once for a correct tree and once for the error each broken file gives. An unknown
 * category throws, whereas an unknown variable in a known category gives false or null.
 */
#include "state/variable_catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/load_error.h"
#include "framework/exceptions.h"
#include "variable_fixture.h"

namespace orvo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using test::MakeCategory;

// A tree with two categories named "vault": one deep in the first child, one directly under the
// root. A depth-first search finds the deep one; a breadth-first one would find the other.
Category TwoVaults() {
  return MakeCategory(
      "global", {},
      {MakeCategory("hall", {{"doorOpen", false}},
                    {MakeCategory("cellar", {}, {MakeCategory("vault", {{"deepGold", true}})})}),
       MakeCategory("vault", {{"shallowGold", true}}), MakeCategory("attic", {{"window", false}})});
}

TEST(AllLevelsVariables, ANewCatalogueHasAnEmptyRootNamedGlobal) {
  AllLevelsVariables catalogue;
  EXPECT_EQ(catalogue.globalCategory.id, "global");
  EXPECT_TRUE(catalogue.globalCategory.conditions.empty());
  EXPECT_TRUE(catalogue.globalCategory.childCategories.empty());

  // Reset has to bring a filled catalogue back to the state of a new one: the five categories
  // below the root go, and the root keeps its id.
  catalogue.globalCategory = TwoVaults();
  catalogue.Reset();
  EXPECT_EQ(catalogue.AllCategoryIds(), std::vector<std::string>{"global"});
  EXPECT_TRUE(catalogue.globalCategory.conditions.empty());
}

TEST(AllLevelsVariables, FindsCategoriesDepthFirstAndListsThemInPreOrder) {
  AllLevelsVariables catalogue;
  catalogue.globalCategory = TwoVaults();
  // Each category comes before its children, and siblings keep their authored order. The repeated
  // `vault` is listed twice, since the listing does not merge equal ids.
  EXPECT_THAT(catalogue.AllCategoryIds(), ElementsAre("global", "hall", "cellar", "vault", "vault", "attic"));

  // The first `vault` in that order is the one under cellar, so deepGold is found and the vault
  // directly under the root is out of reach by id.
  const Category& vault = catalogue.GetCategoryById("vault");
  EXPECT_THAT(catalogue.AllConditionIds(&vault), ElementsAre("deepGold"));
  // The addresses match, so the search includes the root and returns a reference into the tree,
  // not a copy.
  EXPECT_EQ(&catalogue.GetCategoryById("global"), &catalogue.globalCategory);
  EXPECT_EQ(catalogue.GetCategoryById("attic").conditions.at(0).id, "window");
  // Lookups are ordinal.
  EXPECT_THROW(catalogue.GetCategoryById("Hall"), NoCategoryException);
}

// Two kinds of failure are kept apart: a blank id is a bad argument, while a well-formed id that
// matches nothing raises NoCategoryException. ConditionExists and FindVariable follow the same
// split.
TEST(AllLevelsVariables, RefusesBlankAndUnknownCategoryIds) {
  AllLevelsVariables catalogue;
  catalogue.globalCategory = TwoVaults();
  for (const char* blank : {"", " ", "\t\n"}) {
    // PrintToString quotes and escapes the text, so a failure on a tab or a space can be read in
    // the output.
    SCOPED_TRACE(testing::PrintToString(blank));
    try {
      catalogue.GetCategoryById(blank);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_THAT(e.what(), HasSubstr("'categoryId'"));
    }
    EXPECT_THROW(catalogue.ConditionExists(blank, "doorOpen"), std::invalid_argument);
    EXPECT_THROW(catalogue.FindVariable(blank, "doorOpen"), std::invalid_argument);
  }
  try {
    catalogue.GetCategoryById("nowhere");
    ADD_FAILURE() << "no error";
  } catch (const NoCategoryException& e) {
    EXPECT_STREQ(e.what(), "No category id found: `nowhere`");
  }
  EXPECT_THROW(catalogue.ConditionExists("nowhere", "doorOpen"), NoCategoryException);
  EXPECT_THROW(catalogue.FindVariable("nowhere", "doorOpen"), NoCategoryException);
}

TEST(AllLevelsVariables, LooksVariablesUpAmongTheCategorysOwnOnly) {
  AllLevelsVariables catalogue;
  catalogue.globalCategory = TwoVaults();
  // Index 0 is hall, which now holds doorOpen twice: first with default false, then with true. The
  // last check of this test tells which of them was found.
  catalogue.globalCategory.childCategories[0].conditions.push_back({"doorOpen", true});  // a shadowed duplicate

  struct Case {
    const char* category;
    const char* variable;
    bool exists;
  };
  for (const Case& c : {Case{"hall", "doorOpen", true}, Case{"vault", "deepGold", true},
                        Case{"vault", "shallowGold", false},  // the second vault is never reached
                        Case{"global", "doorOpen", false},    // a child's variable is not the root's
                        Case{"cellar", "deepGold", false}, Case{"attic", "doorOpen", false}}) {
    SCOPED_TRACE(std::string(c.category) + "." + c.variable);
    EXPECT_EQ(catalogue.ConditionExists(c.category, c.variable), c.exists);
    // FindVariable must agree with ConditionExists in every row, with null as its answer for a
    // variable that is not there.
    const Variable* found = catalogue.FindVariable(c.category, c.variable);
    EXPECT_EQ(found != nullptr, c.exists);
    if (found) {
      EXPECT_EQ(found->id, c.variable);
    }
  }
  // The first of two variables of one id wins.
  EXPECT_FALSE(catalogue.FindVariable("hall", "doorOpen")->defaultState);
}

TEST(AllLevelsVariables, ListsTheConditionIdsOfOneCategory) {
  AllLevelsVariables catalogue;
  catalogue.globalCategory = TwoVaults();
  EXPECT_THAT(catalogue.AllConditionIds(&catalogue.GetCategoryById("hall")), ElementsAre("doorOpen"));
  // The cellar has a child with a variable but none of its own, so the list is empty; descendants
  // are not gathered in.
  EXPECT_TRUE(catalogue.AllConditionIds(&catalogue.GetCategoryById("cellar")).empty());
  try {
    catalogue.AllConditionIds(nullptr);
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), HasSubstr("'category'"));
  }
}

TEST(AllLevelsVariables, LoadsTheTreeAsAuthored) {
  test::VariableContent content;
  const AllLevelsVariables& story = content.story();
  // The name matters beyond this test, because Variables puts it in the message for a condition it
  // cannot find.
  EXPECT_EQ(story.name(), "Story");
  EXPECT_THAT(story.AllCategoryIds(), ElementsAre("global", "hall", "cellar", "attic", "empty"));

  struct Expected {
    const char* category;
    std::vector<std::string> ids;
    std::vector<bool> defaults;
  };
  // The id `key` stands in both hall and cellar with opposite defaults, so reading the wrong
  // category would show up in the values.
  for (const Expected& e : {Expected{"global", {"introSeen"}, {false}},
                            Expected{"hall", {"doorOpen", "lampOn", "key"}, {false, true, false}},
                            Expected{"cellar", {"key"}, {true}}, Expected{"attic", {"window"}, {false}},
                            Expected{"empty", {}, {}}}) {
    SCOPED_TRACE(e.category);
    const Category& category = story.GetCategoryById(e.category);
    EXPECT_EQ(story.AllConditionIds(&category), e.ids);
    std::vector<bool> defaults;
    for (const Variable& v : category.conditions) defaults.push_back(v.defaultState);
    EXPECT_EQ(defaults, e.defaults);
  }

  // An asset without categories of its own still yields the root, so code that walks the tree can
  // count on having one.
  const auto* empty = content.assets.Load<AllLevelsVariables>("Assets/Game/Variables/Empty.asset");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->AllCategoryIds(), std::vector<std::string>{"global"});
}

TEST(AllLevelsVariables, LoadErrorsNameTheFileAndTheField) {
  struct Case {
    const char* file;
    const char* field;
    const char* problem;
  };
  // The field is a path from the root of the asset with indexes from zero:
  // `childCategories[0].conditions[1].id` is the id of the second variable in the first child.
  // Field names are case-sensitive, and an unknown one is an error, so `defaultstate` does not
  // silently leave the variable without its authored default.
  const Case cases[] = {
      {"MissingVariableId", "globalCategory.childCategories[0].conditions[1].id", "required field is missing"},
      {"MisspelledField", "globalCategory.conditions[0].defaultstate", "unknown field; Variable has id, defaultState"},
      {"DefaultNotBool", "globalCategory.conditions[0].defaultState", "expected true or false, got \"yes\""},
      {"BlankCategoryId", "globalCategory.childCategories[1].id", "expected a non-blank id, got \"  \""},
      {"ChildrenNotList", "globalCategory.childCategories", "expected a list, got {\"id\":\"hall\"}"},
      {"VariableAsCategory", "globalCategory.childCategories[0].type",
       "expected \"Category\" (or no type), got \"Variable\""},
      {"MisspelledRoot", "globalCategories", "unknown field; AllLevelsVariables has globalCategory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new fixture for each file, so that the file count below covers this one load and nothing
    // kept from an earlier row.
    test::VariableContent content;
    const std::string file = std::string("Assets/Broken/") + c.file + ".asset";
    try {
      content.assets.Load<AllLevelsVariables>(file);
      ADD_FAILURE() << "loaded";
    } catch (const content::LoadError& e) {
      EXPECT_EQ(e.file(), file);
      EXPECT_EQ(e.field(), c.field);
      EXPECT_EQ(e.problem(), c.problem);
      EXPECT_THAT(e.what(), HasSubstr(file));
      EXPECT_THAT(e.what(), HasSubstr(c.field));
    }
    // A failed load leaves nothing behind.
    EXPECT_EQ(content.assets.fileCount(), 0u);
  }
}

}  // namespace
}  // namespace orvo
