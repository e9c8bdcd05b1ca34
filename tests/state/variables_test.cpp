/*
 * Tests the store of variable states that a game save carries. Variables needs a catalogue first,
 * from InitializeEmpty or the two-argument Load; after that GetState answers from the stored list
 * and falls back on the catalogue's default, and SetState keeps the list down to values that
 * differ from it. Serialize writes the list as compact JSON and Load replaces it as a whole or, on
 * failure, leaves it alone. The helpers StoredOf, StateJson and ListJson turn the list and the
 * save text into forms that are easy to compare. The end of the file covers the equality and hash
 * of a single VariableState.
 */
#include "state/variables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/exceptions.h"
#include "platform/log/log.h"
#include "state/variable_catalogue.h"
#include "variable_fixture.h"

namespace orvo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// (category, condition, value) of each stored state, in list order; VariableState's own equality
// ignores the value.
using Stored = std::vector<std::tuple<std::string, std::string, bool>>;
// A null list, as before initialization, comes out empty just like a list with no entries. Tests
// that care about the difference ask variableStates() directly.
Stored StoredOf(const Variables& variables) {
  Stored stored;
  if (const auto* states = variables.variableStates())
    for (const VariableState& s : *states) stored.emplace_back(s.categoryId, s.conditionId, s.currentState);
  return stored;
}

// Ids go in unescaped, so this suits plain ids; the escaping cases below spell out their JSON in
// full.
std::string StateJson(const char* category, const char* condition, bool state) {
  return std::string(R"({"categoryId":")") + category + R"(","conditionId":")" + condition +
         R"(","currentState":)" + (state ? "true" : "false") + "}";
}
// Puts a comma before each entry but the first and adds no white space, which gives the exact form
// Serialize writes; a loaded text can therefore be compared with the serialized one directly. The
// entries are not checked, so a test can slip in a malformed one.
std::string ListJson(const std::vector<std::string>& states) {
  std::string list;
  for (const std::string& s : states) list += (list.empty() ? "" : ",") + s;
  return R"({"variableStates":[)" + list + "]}";
}

// The order of the members matters: Variables keeps a pointer to the catalogue, so the content is
// declared first and destroyed last.
class VariablesTest : public ::testing::Test {
 protected:
  VariablesTest() { variables.InitializeEmpty(&content.story()); }
  test::VariableContent content;
  Variables variables;
};

// Reading must not write: after six reads the stored list is still empty, and the values came from
// the catalogue, true for hall.lampOn and cellar.key.
TEST_F(VariablesTest, AVariableNeverSetReadsItsDefault) {
  struct Case {
    const char* category;
    const char* variable;
    bool value;
  };
  for (const Case& c : {Case{"global", "introSeen", false}, Case{"hall", "doorOpen", false},
                        Case{"hall", "lampOn", true}, Case{"hall", "key", false}, Case{"cellar", "key", true},
                        Case{"attic", "window", false}}) {
    SCOPED_TRACE(std::string(c.category) + "." + c.variable);
    EXPECT_EQ(variables.GetState(c.category, c.variable), c.value);
  }
  EXPECT_TRUE(variables.IsInitialized());
  EXPECT_TRUE(StoredOf(variables).empty());
}

// The list is a record of departures from the default. An entry is added at the end when a value
// leaves its default, removed when it returns and left in place when nothing changes, so the order
// of entries depends on the history of the calls and not on the catalogue.
TEST_F(VariablesTest, StoresOnlyValuesAwayFromTheDefaultInTheOrderTheyLeftIt) {
  variables.SetState("hall", "doorOpen", true);
  variables.SetState("attic", "window", true);
  variables.SetState("hall", "lampOn", false);
  variables.SetState("hall", "key", false);  // already its default: nothing stored
  EXPECT_EQ(StoredOf(variables),
            (Stored{{"hall", "doorOpen", true}, {"attic", "window", true}, {"hall", "lampOn", false}}));

  variables.SetState("hall", "doorOpen", false);  // back to the default
  EXPECT_EQ(StoredOf(variables), (Stored{{"attic", "window", true}, {"hall", "lampOn", false}}));
  EXPECT_FALSE(variables.GetState("hall", "doorOpen"));

  // doorOpen was first in the list before it was reset; its new entry goes behind lampOn, because
  // the old place was given up with the old entry.
  variables.SetState("hall", "doorOpen", true);  // away again: appended at the end
  variables.SetState("attic", "window", true);   // unchanged, keeps its place
  EXPECT_EQ(StoredOf(variables),
            (Stored{{"attic", "window", true}, {"hall", "lampOn", false}, {"hall", "doorOpen", true}}));
  EXPECT_TRUE(variables.GetState("hall", "doorOpen"));
  EXPECT_FALSE(variables.GetState("hall", "lampOn"));
}

// An entry is matched on category and condition together. Setting hall.key to true stores it,
// setting cellar.key to false stores that too, and returning hall.key to false removes its own
// entry and leaves the cellar's.
TEST_F(VariablesTest, VariablesOfOneIdInTwoCategoriesAreApart) {
  variables.SetState("hall", "key", true);
  EXPECT_TRUE(variables.GetState("hall", "key"));
  EXPECT_TRUE(variables.GetState("cellar", "key"));  // its own default
  variables.SetState("cellar", "key", false);
  variables.SetState("hall", "key", false);
  EXPECT_EQ(StoredOf(variables), (Stored{{"cellar", "key", false}}));
  EXPECT_FALSE(variables.GetState("cellar", "key"));
  EXPECT_FALSE(variables.GetState("hall", "key"));
}

// Failed calls are compared through the serialized text, which would show a changed value as well
// as an added, lost or moved entry.
TEST_F(VariablesTest, LookupFailuresChangeNothing) {
  variables.SetState("hall", "doorOpen", true);
  const std::string before = variables.Serialize();

  try {
    variables.GetState("hall", "ghost");
    ADD_FAILURE() << "read";
  } catch (const std::runtime_error& e) {
    // The text names the catalogue that was searched, since the usual cause is a wrong catalogue
    // or a deleted variable. SetState has a different, shorter message for the same condition.
    EXPECT_STREQ(e.what(),
                 "Condition `hall`:`ghost` not found in `Story`, it was either deleted or allLevelVariables is "
                 "assigned to wrong story bundle.");
  }
  // Both values are tried, because storing and resetting to a default are different outcomes and
  // an unknown variable must be refused for either.
  for (bool value : {true, false}) {
    try {
      variables.SetState("hall", "ghost", value);
      ADD_FAILURE() << "set";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Variable ghost doesn't exist.");
    }
  }
  EXPECT_THROW(variables.GetState("nowhere", "doorOpen"), NoCategoryException);
  EXPECT_THROW(variables.SetState("nowhere", "doorOpen", true), NoCategoryException);
  for (const char* blank : {"", "  ", "\t"}) {
    try {
      variables.GetState(blank, "doorOpen");
      ADD_FAILURE() << "read";
    } catch (const std::invalid_argument& e) {
      EXPECT_THAT(e.what(), HasSubstr("'categoryId'"));
    }
    EXPECT_THROW(variables.SetState(blank, "doorOpen", true), std::invalid_argument);
  }
  EXPECT_EQ(variables.Serialize(), before);
}

// Before a catalogue is set the list is null, not empty, yet Serialize still gives a valid record
// with no states. Reading, loading without a catalogue and the InitializeEmpty without arguments
// all throw, and none of them may leave the object half initialized.
TEST(Variables, BeforeInitializingItReadsNothing) {
  test::VariableContent content;
  Variables variables;
  EXPECT_FALSE(variables.IsInitialized());
  EXPECT_EQ(variables.variableStates(), nullptr);
  EXPECT_EQ(variables.Serialize(), R"({"variableStates":[]})");
  try {
    variables.GetState("hall", "doorOpen");
    ADD_FAILURE() << "read";
  } catch (const std::logic_error& e) {
    // A logic_error, as using the object too early is a mistake of the caller; a condition that is
    // merely missing gives a runtime_error.
    EXPECT_STREQ(e.what(), "allVariables");
  }
  try {
    variables.InitializeEmpty();
    ADD_FAILURE() << "initialized";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Don't use this method. Use overloaded version instead.");
  }
  EXPECT_FALSE(variables.IsInitialized());

  // The same call through the interface must fail too. Code that holds just an IGameStateElement
  // cannot supply the catalogue, so it has to learn of this instead of getting an unusable object.
  IGameStateElement& element = variables;
  EXPECT_THROW(element.InitializeEmpty(), std::runtime_error);

  // Loading needs a catalogue.
  try {
    variables.Load(ListJson({StateJson("hall", "doorOpen", true)}));
    ADD_FAILURE() << "loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "allVariables is null. Check if allVariables needs to be assigned in the Load() overload method.");
  }
  try {
    // The two-argument Load refuses a null catalogue before taking it, and allVariables() is still
    // null afterwards.
    variables.Load(ListJson({}), nullptr);
    ADD_FAILURE() << "loaded";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), HasSubstr("'variables'"));
  }
  EXPECT_FALSE(variables.IsInitialized());
  EXPECT_EQ(variables.allVariables(), nullptr);
}

// A second initialization replaces both the catalogue and the list. Had attic.window stayed
// stored, it would name a category that the new catalogue does not have.
TEST(Variables, InitializingEmptyDropsWhatWasStored) {
  test::VariableContent content;
  Variables variables;
  variables.InitializeEmpty(&content.story());
  variables.SetState("attic", "window", true);
  const auto* empty = content.assets.Load<AllLevelsVariables>("Assets/Game/Variables/Empty.asset");
  variables.InitializeEmpty(empty);
  EXPECT_EQ(variables.allVariables(), empty);
  EXPECT_TRUE(StoredOf(variables).empty());
  EXPECT_EQ(variables.Serialize(), R"({"variableStates":[]})");
  EXPECT_THROW(variables.GetState("attic", "window"), NoCategoryException);
}

TEST(Variables, SerializesAsPlainJson) {
  // The escaping cases are ids no author would choose, but a save must survive any of them.
  AllLevelsVariables catalogue;
  // A hex escape in C++ takes in every hex digit that follows, so \x1f is safely ended here by the
  // backslash of \b. In the other name the doubled backslash stands for one, followed by the word
  // `now`, and is not a line break.
  catalogue.globalCategory = test::MakeCategory(
      "global", {{"a", false}, {"lit", true}},
      {test::MakeCategory("say \"hi\"\\now", {{"tab\there", false}, {"new\nline\r", false}}),
       test::MakeCategory("ctl\x01\x1f\b\f", {{"Ünïcödé ✓ / <>&", false}})});

  struct Case {
    const char* name;
    std::vector<std::tuple<std::string, std::string, bool>> sets;
    std::string json;
  };
  const std::vector<Case> cases = {
      {"nothing stored", {}, R"({"variableStates":[]})"},
      {"one true", {{"global", "a", true}},
       R"({"variableStates":[{"categoryId":"global","conditionId":"a","currentState":true}]})"},
      {"one false", {{"global", "lit", false}},
       R"({"variableStates":[{"categoryId":"global","conditionId":"lit","currentState":false}]})"},
      {"in order of leaving the default",
       {{"global", "lit", false}, {"global", "a", true}},
       R"({"variableStates":[{"categoryId":"global","conditionId":"lit","currentState":false},)"
       R"({"categoryId":"global","conditionId":"a","currentState":true}]})"},
      {"set back to the default", {{"global", "a", true}, {"global", "a", false}}, R"({"variableStates":[]})"},
      {"quotes and backslashes", {{"say \"hi\"\\now", "tab\there", true}},
       R"({"variableStates":[{"categoryId":"say \"hi\"\\now","conditionId":"tab\there","currentState":true}]})"},
      {"line breaks", {{"say \"hi\"\\now", "new\nline\r", true}},
       R"({"variableStates":[{"categoryId":"say \"hi\"\\now","conditionId":"new\nline\r","currentState":true}]})"},
      {"control characters and UTF-8", {{"ctl\x01\x1f\b\f", "Ünïcödé ✓ / <>&", true}},
       R"({"variableStates":[{"categoryId":"ctl\u0001\u001f\b\f","conditionId":"Ünïcödé ✓ / <>&","currentState":true}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Variables variables;
    variables.InitializeEmpty(&catalogue);
    // Made an array from the start, because a default JSON value is null and the cases without
    // stored states would then dump null instead of []. The ordered type keeps the keys in the
    // order they are inserted.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [category, variable, value] : c.sets) variables.SetState(category, variable, value);
    for (const auto& [category, variable, value] : StoredOf(variables))
      list.push_back({{"categoryId", category}, {"conditionId", variable}, {"currentState", value}});

    const std::string json = variables.Serialize();
    EXPECT_EQ(json, c.json);
    // The same bytes as the JSON library writes for the record.
    EXPECT_EQ(json, nlohmann::ordered_json({{"variableStates", list}}).dump());

    // And it reads back to the same list.
    Variables loaded;
    // The new object was not initialized; the catalogue passed here does that as part of the load.
    loaded.Load(json, &catalogue);
    EXPECT_EQ(StoredOf(loaded), StoredOf(variables));
    EXPECT_EQ(loaded.Serialize(), json);
  }
}

// Load takes the text as it stands: it does not sort the entries, and it does not drop those equal
// to their default as SetState would. A save therefore comes out again byte for byte.
TEST_F(VariablesTest, LoadKeepsTheOrderOfTheTextAndStatesEqualToTheirDefault) {
  variables.SetState("global", "introSeen", true);  // replaced by the load
  const std::string text = ListJson({StateJson("attic", "window", true), StateJson("hall", "lampOn", true),
                                     StateJson("cellar", "key", false), StateJson("hall", "doorOpen", true)});
  variables.Load(text);
  EXPECT_EQ(StoredOf(variables), (Stored{{"attic", "window", true},
                                         {"hall", "lampOn", true},
                                         {"cellar", "key", false},
                                         {"hall", "doorOpen", true}}));
  EXPECT_EQ(variables.Serialize(), text);
  // introSeen was true before the load and is absent from the text, so it is back at its default;
  // the lists are not merged.
  EXPECT_FALSE(variables.GetState("global", "introSeen"));

  // hall.lampOn is stored at its default until it is next set.
  EXPECT_TRUE(variables.GetState("hall", "lampOn"));
  // Setting the value it already has still tidies the list: true is the default of hall.lampOn, so
  // its entry is removed.
  variables.SetState("hall", "lampOn", true);
  EXPECT_EQ(StoredOf(variables),
            (Stored{{"attic", "window", true}, {"cellar", "key", false}, {"hall", "doorOpen", true}}));

  // White space and keys the record does not have are passed over; missing fields take defaults.
  variables.Load(" {\"version\": 2, \"variableStates\": [ {\"conditionId\": \"introSeen\", \"categoryId\": "
                 "\"global\", \"currentState\": true, \"note\": null} ] }\n");
  // The entry gave its condition id before its category id, so fields are matched by name and not
  // by position.
  EXPECT_EQ(StoredOf(variables), (Stored{{"global", "introSeen", true}}));
  variables.Load(R"({"variableStates":[{"categoryId":"global","conditionId":"introSeen"}]})");
  // With no currentState the entry reads as false, and it is stored even though false is also the
  // default of introSeen.
  EXPECT_EQ(StoredOf(variables), (Stored{{"global", "introSeen", false}}));
}

// A save may be older than the catalogue, so a condition that has gone is logged and skipped and
// the rest still loads. The last entry is skipped because doorOpen belongs to hall and not to
// cellar, though the id exists elsewhere. An unknown category is treated more strictly, as the
// next test shows.
TEST_F(VariablesTest, LoadSkipsAndLogsConditionsTheCatalogueNoLongerHas) {
  log::CaptureSink log;
  variables.Load(ListJson({StateJson("hall", "doorOpen", true), StateJson("hall", "ghost", true),
                           StateJson("attic", "window", true), StateJson("cellar", "doorOpen", false)}));
  EXPECT_EQ(StoredOf(variables), (Stored{{"hall", "doorOpen", true}, {"attic", "window", true}}));
  EXPECT_THAT(log.Texts(log::Level::Error), ElementsAre("Unknown condition is loaded: (ghost). Not loading it.",
                                                        "Unknown condition is loaded: (doorOpen). Not loading it."));
  // Counts lines of every level, so the two errors are the whole output and the good entries log
  // nothing.
  EXPECT_EQ(log.Lines().size(), 2u);
}

// Starts from two stored states and runs each bad text against the same object. Since no load may
// change the list, the rows do not depend on each other, and a load that replaced the list entry
// by entry would be caught.
TEST_F(VariablesTest, AFailedLoadKeepsThePreviousList) {
  variables.SetState("hall", "doorOpen", true);
  variables.SetState("hall", "lampOn", false);
  const std::string before = variables.Serialize();
  const Stored stored = StoredOf(variables);

  struct Case {
    std::string text;
    // Plain is a runtime_error for missing content, Format an invalid_argument for text that is
    // broken or has the wrong shape, and NoCategory the catalogue's own exception.
    enum Kind { Plain, Format, NoCategory } kind;
    std::string message;  // exact, or the start of a format error's message
  };
  // Positions point at the end of the offending token. In the 1e400 text the number fills columns
  // 26 to 30 and the error says 30; in the text with the repeated key, the second key runs from
  // column 22 to 37 and the error says 37. Errors of shape give a path instead, such as
  // `variableStates[1].currentState` for the second entry.
  const std::vector<Case> cases = {
      {"", Case::Plain, "Wrapper is null."},
      {"  \n", Case::Plain, "Wrapper is null."},
      {"null", Case::Plain, "Wrapper is null."},
      {"{}", Case::Plain, "Condition states is null."},
      {R"({"variableStates":null})", Case::Plain, "Condition states is null."},
      {R"({"variableStates":[)", Case::Format, "Variable states are not valid JSON: "},
      {R"({"variableStates":[],"x":1e400})", Case::Format,
       "Variable states are not valid JSON: line 1, column 30: the number `1e400` is too large"},
      {R"({"variableStates":[],"variableStates":null})", Case::Format,
       "Variable states are not valid JSON: line 1, column 37: the key `variableStates` is written twice"},
      {"[1]", Case::Format, "Malformed variable states: expected an object, got [1]"},
      {R"({"variableStates":{}})", Case::Format, "Malformed variable states at `variableStates`: expected a list, got {}"},
      {R"({"variableStates":[7]})", Case::Format, "Malformed variable states at `variableStates[0]`: expected an object"},
      {ListJson({StateJson("attic", "window", true),
                 R"({"categoryId":"hall","conditionId":"key","currentState":"yes"})"}),
       Case::Format, "Malformed variable states at `variableStates[1].currentState`: expected true or false, got \"yes\""},
      {ListJson({R"({"categoryId":7,"conditionId":"key","currentState":true})"}), Case::Format,
       "Malformed variable states at `variableStates[0].categoryId`: expected a string, got 7"},
      // A category the catalogue lacks ends the load, even after states that were fine.
      {ListJson({StateJson("attic", "window", true), StateJson("garden", "gate", true)}), Case::NoCategory,
       "No category id found: `garden`"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log::CaptureSink log;
    try {
      variables.Load(c.text);
      ADD_FAILURE() << "loaded";
    } catch (const NoCategoryException& e) {
      EXPECT_EQ(c.kind, Case::NoCategory);
      EXPECT_EQ(e.what(), c.message);
    } catch (const std::invalid_argument& e) {
      // invalid_argument is a logic_error and not a runtime_error, so this handler and the last
      // one cannot take each other's cases. The comparison of kinds then catches a failure of the
      // wrong sort.
      EXPECT_EQ(c.kind, Case::Format);
      EXPECT_THAT(e.what(), StartsWith(c.message));
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(c.kind, Case::Plain);
      EXPECT_EQ(e.what(), c.message);
    }
    // The row with attic.window before the unknown garden matters most here: its first entry was
    // valid and must still not appear in the list.
    EXPECT_EQ(StoredOf(variables), stored);
    EXPECT_EQ(variables.Serialize(), before);
    EXPECT_TRUE(log.Lines().empty());
  }
}

// The two-argument Load takes the catalogue before it reads the text, and a failure does not undo
// that. The object is then left with the new catalogue and the old states, which may not fit
// together.
TEST(Variables, LoadingAgainstAnotherCatalogueTakesItEvenWhenTheLoadFails) {
  test::VariableContent content;
  AllLevelsVariables other;
  // This catalogue also has a hall, but without doorOpen, so the category lookup succeeds and the
  // failure comes from the variable.
  other.globalCategory = test::MakeCategory("global", {}, {test::MakeCategory("hall", {{"lampOn", true}})});

  Variables variables;
  variables.Load(ListJson({StateJson("hall", "doorOpen", true)}), &content.story());
  EXPECT_THROW(variables.Load("{", &other), std::invalid_argument);
  EXPECT_EQ(variables.allVariables(), &other);
  // The kept state still reads, but the new catalogue refuses to change a variable it lacks.
  EXPECT_TRUE(variables.GetState("hall", "doorOpen"));
  // A stored state is returned without asking whether the catalogue knows the variable, but
  // SetState needs the default to decide between storing and removing, so it fails and the entry
  // stays.
  try {
    variables.SetState("hall", "doorOpen", false);
    ADD_FAILURE() << "set";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Variable doorOpen doesn't exist.");
  }
  EXPECT_EQ(StoredOf(variables), (Stored{{"hall", "doorOpen", true}}));
}

TEST(Variables, SettingBeforeInitializingIsRefused) {
  test::VariableContent content;
  Variables variables;
  EXPECT_THROW(variables.SetState("hall", "doorOpen", true), std::logic_error);  // no catalogue yet
  // A null catalogue is accepted here, unlike in Load, but it does not make the object usable:
  // reads and writes go on throwing.
  variables.InitializeEmpty(nullptr);
  EXPECT_THROW(variables.SetState("hall", "doorOpen", true), std::logic_error);
  EXPECT_THROW(variables.GetState("hall", "doorOpen"), std::logic_error);
}

// Equality rests on the two ids and ignores the value, so a set holds one state for each variable.
TEST(VariableState, IsTheSameStateWhenItNamesTheSameVariable) {
  const VariableState doorOpen("hall", "doorOpen", true);
  struct Case {
    VariableState other;
    bool same;
  };
  // The last row joins to the same text as hall and doorOpen, `halldoorOpen`, but is split
  // elsewhere, so the ids must be compared one by one. The row with `dooropen` shows that case
  // counts.
  for (const Case& c : {Case{{"hall", "doorOpen", false}, true}, Case{{"hall", "doorOpen", true}, true},
                        Case{{"attic", "doorOpen", true}, false}, Case{{"hall", "dooropen", true}, false},
                        Case{{"hal", "ldoorOpen", true}, false}}) {
    SCOPED_TRACE(c.other.categoryId + "." + c.other.conditionId);
    EXPECT_EQ(doorOpen == c.other, c.same);
    if (c.same) {
      EXPECT_EQ(doorOpen.Hash(), c.other.Hash());
    }
  }
  // The second entry repeats the first with another value and is dropped, leaving hall.doorOpen
  // and attic.doorOpen.
  std::unordered_set<VariableState> set{doorOpen, {"hall", "doorOpen", false}, {"attic", "doorOpen", true}};
  EXPECT_EQ(set.size(), 2u);

  // The id hashes added, wrapping: FNV-1a of "" is 2166136261, and twice that overflows.
  EXPECT_EQ(VariableState("", "", false).Hash(), static_cast<std::uint32_t>(2166136261u * 2u));
  // The sum is kept to 32 bits: twice 2166136261 is 4332272522, and taking off 4294967296 leaves
  // 37305226. Being a sum, it is the same when the two ids are swapped, so equality has to tell
  // such states apart. RequirementComparer differs in hashing the joined ids.
  EXPECT_EQ(doorOpen.Hash(), static_cast<std::uint32_t>(VariableIdHash("hall") + VariableIdHash("doorOpen")));
  // Pins the hash to the published FNV-1a result for one letter, so a change to the algorithm
  // shows up even where the other checks compare the function with itself.
  EXPECT_EQ(VariableIdHash("a"), 0xe40c292cu);

  const VariableState copy = doorOpen.Clone();
  // Compared field by field, because == on the two states would pass even if Clone lost the value.
  EXPECT_EQ(std::tie(copy.categoryId, copy.conditionId, copy.currentState),
            std::tie(doorOpen.categoryId, doorOpen.conditionId, doorOpen.currentState));
}

}  // namespace
}  // namespace orvo
