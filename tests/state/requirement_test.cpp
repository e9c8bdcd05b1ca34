/*
 * Exercises a requirement, which names one variable by category and condition id and says which
 * state it must have. A requirement can be built with ids that resolve to nothing; Validate then
 * checks them against the catalogue it carries, while Variables::IsFulfilled compares the
 * variable's current value with the required state. RequirementComparer lets requirements act as
 * set keys by the variable they name, and the last test reads them from asset files through the
 * VariableContent fixture. Error texts are compared exactly, so rewording a message means changing
 * the tables here.
 */
#include "state/requirement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "content/load_error.h"
#include "framework/exceptions.h"
#include "state/variable_catalogue.h"
#include "state/variables.h"
#include "variable_fixture.h"

namespace orvo {
namespace {

using ::testing::HasSubstr;

TEST(Requirement, StartsRequiringTrueAndPrintsItself) {
  const AllLevelsVariables catalogue;
  Requirement requirement("hall", "doorOpen", &catalogue, VariableScope::Global);
  EXPECT_EQ(requirement.categoryId, "hall");
  EXPECT_EQ(requirement.conditionId, "doorOpen");
  EXPECT_EQ(requirement.allLevelsVariables, &catalogue);
  EXPECT_EQ(requirement.scope, VariableScope::Global);
  EXPECT_TRUE(requirement.requiredState);
  EXPECT_EQ(requirement.ToString(), "hall.doorOpen required True");
  requirement.requiredState = false;
  EXPECT_EQ(requirement.ToString(), "hall.doorOpen required False");

  // The numbers are pinned because content errors print them beside the names, as in `CurrentStory
  // (0), Global (1)` further down; reordering the enum would change what a number means.
  EXPECT_EQ(static_cast<int>(VariableScope::CurrentStory), 0);
  EXPECT_EQ(static_cast<int>(VariableScope::Global), 1);
  EXPECT_EQ(sizeof(VariableScope), 4u);
}

// The expected messages also fix the order of the checks: category id, condition id, catalogue
// pointer, then the category lookup and the condition lookup. The row with a blank category and a
// null catalogue shows it, since it reports the category and not the catalogue.
TEST(Requirement, ValidateSaysWhatDoesNotResolve) {
  test::VariableContent content;
  const AllLevelsVariables* story = &content.story();
  struct Case {
    const char* category;
    const char* condition;
    const AllLevelsVariables* catalogue;
    const char* error;  // null: valid
  };
  const Case cases[] = {
      {"hall", "doorOpen", story, nullptr},
      {"cellar", "key", story, nullptr},
      {"", "doorOpen", story, "Category id can't be null. Condition id doorOpen"},
      {" \t", "doorOpen", nullptr, "Category id can't be null. Condition id doorOpen"},
      {"hall", "", story, "Category id hall, but condition id null."},
      {"hall", "  ", story, "Category id hall, but condition id null."},
      {"hall", "doorOpen", nullptr, "allLevelsVariables refernce is not found in requirement: hall:doorOpen."},
      {"nowhere", "doorOpen", story, "No category id found: `nowhere`"},
      {"hall", "ghost", story, "There is no condition hall:ghost."},
      // A child category's variable is not its parent's.
      {"global", "doorOpen", story, "There is no condition global:doorOpen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.category) + ":" + c.condition);
    // Construction accepts blank ids and a null catalogue without complaint, so a bad requirement
    // shows itself when Validate is called and not before.
    const Requirement requirement(c.category, c.condition, c.catalogue, VariableScope::CurrentStory);
    if (!c.error) {
      EXPECT_NO_THROW(requirement.Validate());
      continue;
    }
    try {
      requirement.Validate();
      ADD_FAILURE() << "valid";
    } catch (const ValidateException& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

// A variable that was never set counts with its default, so a requirement can be fulfilled with
// nothing stored: hall.lampOn defaults to true and meets a required true at once.
TEST(Requirement, IsFulfilledWhenTheVariableReadsTheRequiredState) {
  test::VariableContent content;
  Variables variables;
  variables.InitializeEmpty(&content.story());
  // The one stored value; the other rows below read defaults from the catalogue.
  variables.SetState("hall", "doorOpen", true);

  struct Case {
    const char* category;
    const char* condition;
    bool requiredState;
    bool fulfilled;
  };
  const Case cases[] = {
      {"hall", "doorOpen", true, true},    // stored true
      {"hall", "doorOpen", false, false},  //
      {"hall", "lampOn", true, true},      // default true
      {"hall", "lampOn", false, false},    //
      {"hall", "key", true, false},        // default false
      {"hall", "key", false, true},        //
      {"cellar", "key", true, true},       // same id, other category, other default
      {"cellar", "key", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.category) + "." + c.condition + (c.requiredState ? " = true" : " = false"));
    // The requirement carries no catalogue here, which shows that IsFulfilled resolves the ids
    // through the catalogue given to Variables.
    Requirement requirement(c.category, c.condition, nullptr, VariableScope::CurrentStory);
    requirement.requiredState = c.requiredState;
    EXPECT_EQ(variables.IsFulfilled(requirement), c.fulfilled);
  }
  // A condition the catalogue lacks is an error, not an unfulfilled requirement, so a misspelled
  // id cannot pass for false.
  const Requirement unknown("hall", "ghost", nullptr, VariableScope::CurrentStory);
  EXPECT_THROW(variables.IsFulfilled(unknown), std::runtime_error);
}

// Scope and required state take no part in equality or hash. The first pair differs in both and
// still counts as equal.
TEST(RequirementComparer, ComparesOnlyTheVariableNamed) {
  const AllLevelsVariables catalogue;
  // Each call gives a separate object on the heap, so two equal requirements have different
  // addresses and a comparison by pointer would fail the first case.
  auto make = [&](const char* category, const char* condition, VariableScope scope, bool state) {
    auto r = std::make_unique<Requirement>(category, condition, &catalogue, scope);
    r->requiredState = state;
    return r;
  };
  struct Case {
    std::unique_ptr<Requirement> x, y;
    bool equal;
  };
  // A plain array, because the unique_ptr members make Case move-only and a vector's initializer
  // list would have to copy it. The order matters too: the collision check below picks its pair by
  // index 3.
  Case cases[] = {
      {make("hall", "doorOpen", VariableScope::CurrentStory, true),
       make("hall", "doorOpen", VariableScope::Global, false), true},
      {make("hall", "doorOpen", VariableScope::Global, true), make("hall", "lampOn", VariableScope::Global, true),
       false},
      {make("hall", "key", VariableScope::Global, true), make("cellar", "key", VariableScope::Global, true), false},
      // Ids joined without a separator hash alike, yet are not the same requirement.
      {make("ab", "c", VariableScope::Global, true), make("a", "bc", VariableScope::Global, true), false},
  };
  const RequirementComparer comparer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x->ToString() + " / " + c.y->ToString());
    EXPECT_EQ(comparer.Equals(c.x.get(), c.y.get()), c.equal);
    // Run both ways round because equality has to be symmetric for the set below to work.
    EXPECT_EQ(comparer.Equals(c.y.get(), c.x.get()), c.equal);
    EXPECT_EQ(comparer.Hash(c.x.get()), VariableIdHash(c.x->categoryId + c.x->conditionId));
    if (c.equal) {
      EXPECT_EQ(comparer.Hash(c.x.get()), comparer.Hash(c.y.get()));
    }
  }
  // Both sides hash the text `abc`, from ab+c and a+bc, so equality has to compare the two ids
  // separately to tell them apart.
  EXPECT_EQ(comparer.Hash(cases[3].x.get()), comparer.Hash(cases[3].y.get()));

  // The comparer serves as both the hash and the equality of the set. Eight pointers go in and two
  // are dropped as repeats of hall.doorOpen; ab+c and a+bc both stay despite their equal hashes.
  std::unordered_set<const Requirement*, RequirementComparer, RequirementComparer> set;
  for (const Case& c : cases) {
    set.insert(c.x.get());
    set.insert(c.y.get());
  }
  // hall.doorOpen (three times), hall.lampOn, hall.key, cellar.key, ab+c, a+bc.
  EXPECT_EQ(set.size(), 6u);
}

TEST(RequirementComparer, RefusesAMissingRequirement) {
  const Requirement requirement("hall", "doorOpen", nullptr, VariableScope::CurrentStory);
  const RequirementComparer comparer;
  // Two nulls are refused as well, not treated as equal to each other.
  const std::vector<std::pair<const Requirement*, const Requirement*>> pairs = {
      {nullptr, &requirement}, {&requirement, nullptr}, {nullptr, nullptr}};
  for (const auto& [x, y] : pairs) {
    try {
      comparer.Equals(x, y);
      ADD_FAILURE() << "compared";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Will not compare when one element is null.");
    }
  }
  EXPECT_THROW(comparer.Hash(nullptr), std::invalid_argument);
}

TEST(Requirement, LoadsFromContent) {
  test::VariableContent content;
  const auto* door = content.assets.Load<Requirement>("Assets/Game/Requirements/DoorOpen.asset");
  ASSERT_NE(door, nullptr);
  // Compared by address: the reference inside the asset must lead to the same catalogue object
  // that the fixture hands out, not to a second copy of it.
  EXPECT_EQ(door->allLevelsVariables, &content.story());
  EXPECT_EQ(door->scope, VariableScope::Global);
  EXPECT_EQ(door->categoryId, "hall");
  EXPECT_EQ(door->conditionId, "doorOpen");
  EXPECT_FALSE(door->requiredState);
  EXPECT_NO_THROW(door->Validate());

  const auto* key = content.assets.Load<Requirement>("Assets/Game/Requirements/KeyByNumber.asset");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->scope, VariableScope::CurrentStory);
  EXPECT_TRUE(key->requiredState);
  EXPECT_EQ(key->ToString(), "cellar.key required True");

  struct Case {
    const char* file;
    const char* field;
    const char* problem;
  };
  // Both files fail on one field: a scope name outside the enum, and a reference whose target has
  // the wrong type. The error has to name the file and the field so that an author can find the
  // mistake.
  for (const Case& c :
       {Case{"Assets/Broken/RequirementScope.asset", "scope",
             "unknown value `Story`; the values are CurrentStory (0), Global (1)"},
        Case{"Assets/Broken/RequirementCatalogue.asset", "allLevelsVariables",
             "expected a AllLevelsVariables, got a Requirement"}}) {
    SCOPED_TRACE(c.file);
    try {
      content.assets.Load<Requirement>(c.file);
      ADD_FAILURE() << "loaded";
    } catch (const content::LoadError& e) {
      EXPECT_EQ(e.file(), c.file);
      EXPECT_EQ(e.field(), c.field);
      EXPECT_EQ(e.problem(), c.problem);
    }
  }
}

}  // namespace
}  // namespace orvo
