// `orvo-play types` and `orvo-play schema` over every type the game registers: each builds from
// its minimal example and is shown with its fields; one type alone, exactly; a kind of record with
// the types that fit it; an unknown name refused with the names meant; and the schema's frame.
#include "type_reference.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content_schema.h"
#include "support/temp_folder.h"

namespace orvo::play {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The function-local static is built at the first call and then shared by the tests here, so the
// game's types are registered once. It is handed out as const because a test that changed it would
// change what the later ones see.
const ContentTypes& Types() {
  static const ContentTypes types;
  return types;
}

// How many reaction types the game registers.
std::string Reactions() {
  // A null slot means the catalogue knows no such kind. The word "no" then lands in the expected
  // text, so the comparison fails readably instead of the test crashing on a null pointer. Asking
  // the catalogue for the count keeps the expected texts right when a reaction type is added.
  const content::RecordSlot* slot = Types().catalogue().Slot("AReaction");
  return slot ? std::to_string(slot->fitting.size()) : "no";
}

struct Shown {
  int code;
  std::string out;
  std::string err;
};

// Runs the command in-process with string streams in place of the terminal, so that exit code,
// output and errors can be checked together. An empty `name` asks for the list of everything, a
// set one for a single type or kind.
Shown Show(const std::optional<std::string>& name) {
  std::ostringstream out, err;
  const int code = ShowTypes(Types(), name, out, err);
  return {code, out.str(), err.str()};
}

TEST(TypeReference, EveryTypeOfTheGameBuildsFromItsExampleAndIsListed) {
  EXPECT_THAT(Types().catalogue().problems(), IsEmpty());
  const Shown all = Show(std::nullopt);
  ASSERT_EQ(all.code, 0);
  EXPECT_EQ(all.err, "");
  const auto entries = Types().registry().types();
  EXPECT_THAT(all.out, ::testing::StartsWith(std::to_string(entries.size()) + " content types: "));
  // The blank line before the name and the " (" after it tie the match to the heading of an entry.
  // A bare name would also be found inside a longer name or in another type's field.
  for (const content::TypeEntry* entry : entries)
    EXPECT_THAT(all.out, HasSubstr("\n\n" + entry->name + " (")) << entry->name;
  // Pins the order as well as the names: DelayReaction comes before DebugReaction, and the comma
  // at the end expects further types after them.
  EXPECT_THAT(all.out, HasSubstr("\n  AReaction: DelayReaction, DebugReaction, "));
}

TEST(TypeReference, ShowsOneTypeWithItsFieldsKindsDefaultsAndExample) {
  struct Case {
    const char* name;
    const char* text;
  };
  // These texts are compared whole, spaces included. The second column starts two spaces after the
  // longest field name: `bounciness` has 10 letters, so the kinds of PolygonCollider2D start at 12
  // and `offset` is followed by six spaces. In these examples a required field is written out and
  // one with a default is left out.
  const Case cases[] = {
      {"DelayReaction",
       "DelayReaction (record; fits where a field asks for AReaction)\n"
       "  delaySeconds  number, default 1\n"
       "  example: {\"type\": \"DelayReaction\"}\n"},
      {"LogOnStart",
       "LogOnStart (component)\n"
       "  message  text, required\n"
       "  level    one of Information (0), Warning (1), Error (2), default \"Information\"\n"
       "  example: {\"type\": \"LogOnStart\", \"message\": \"hello\"}\n"},
      {"PolygonCollider2D",
       "PolygonCollider2D (component)\n"
       "  offset      [x, y], default [0, 0]\n"
       "  isTrigger   true or false, default false\n"
       "  friction    number, default 0.4\n"
       "  bounciness  number, default 0\n"
       "  points      list of [x, y], required\n"
       "  example: {\"type\": \"PolygonCollider2D\", \"points\": [[0, 0], [1, 0], [0, 1]]}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Shown shown = Show(std::string(c.name));
    EXPECT_EQ(shown.code, 0);
    EXPECT_EQ(shown.out, c.text);
  }
  // References, records that leave out "type" where one type fits, and those that cannot.
  const std::string operation = Show(std::string("Operation")).out;
  // The padding is part of the match. `reactionCollectionView` has 22 letters and sets the column
  // at 24, so a longer field name added to Operation would shift both of these lines and fail the
  // checks.
  EXPECT_THAT(operation, HasSubstr("  reactionCollection      ReactionCollection (written in place, \"type\" optional; "
                                   "or {\"asset\": …})\n"));
  EXPECT_THAT(operation, HasSubstr("  reactionCollectionView  {\"object\": \"Root/Child\"}, an object with a "
                                   "ReactionView\n"));
  // AReaction is a kind with many fitting types, so "type" cannot be left out here as it can for
  // ReactionCollection above, and the text points to the command that lists them.
  EXPECT_THAT(Show(std::string("ReactionCollection")).out,
              HasSubstr("AReaction: one of " + Reactions() +
                        " types, `orvo-play types AReaction` lists them (written in place with its \"type\"; or "
                        "{\"asset\": …})"));
  EXPECT_THAT(Show(std::string("SpriteRenderer")).out,
              HasSubstr("  color         colour ([r, g, b, a] from 0 to 1, \"#RRGGBB\" or \"#RRGGBBAA\"), default "
                        "[1, 1, 1, 1]\n"));
  EXPECT_THAT(Show(std::string("OpenSceneOnStart")).out, HasSubstr("{\"scene\": \"Assets/….scene\"}, required"));
}

// A kind's name is accepted where a type's name is, with exit code 0. The start of the answer is
// compared up to the second type, so the count, the order of the types and their field names are
// all held.
TEST(TypeReference, AKindOfRecordListsTheTypesThatFitIt) {
  const Shown shown = Show(std::string("AReaction"));
  EXPECT_EQ(shown.code, 0);
  EXPECT_THAT(shown.out, ::testing::StartsWith("AReaction is a kind of record that fields ask for; " + Reactions() +
                                               " types fit:\n"
                                               "  DelayReaction: delaySeconds\n"
                                               "  DebugReaction: message, throwException\n"));
}

TEST(TypeReference, AnUnknownNameExitsWithTwoAndSuggestsTheNamesMeant) {
  struct Case {
    const char* wanted;
    const char* err;
  };
  // The cases go from near to far. A wrong case gives one suggestion and the line ends there; a
  // cut-off name may bring more suggestions, so its text stops before the question mark; two
  // swapped letters show that kinds are suggested as well as types; a name near nothing gets the
  // pointer to the full list.
  const Case cases[] = {
      {"delayreaction", "no content type is called `delayreaction`; did you mean DelayReaction?\n"},
      {"SpriteRender", "no content type is called `SpriteRender`; did you mean SpriteRenderer"},
      {"AReactoin", "did you mean AReaction?"},
      {"Zzzzzzzz", "no content type is called `Zzzzzzzz`; `orvo-play types` lists them all.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wanted);
    const Shown shown = Show(std::string(c.wanted));
    EXPECT_EQ(shown.code, 2);
    EXPECT_EQ(shown.out, "");
    EXPECT_THAT(shown.err, HasSubstr(c.err));
  }
}

TEST(TypeReference, CloseMatchesPreferTheCaseSlipThenTheStartOfANameThenFewEdits) {
  const std::vector<std::string> names{"SpriteRenderer", "RememberSpriteView", "SpriteDistanceTurnOff", "Camera",
                                       "CameraRig2D", "Canvas"};
  // CameraRig2D also starts with these letters when case is ignored, yet a name that differs in
  // case alone is returned without the others.
  EXPECT_THAT(CloseMatches("camera", names), ElementsAre("Camera"));
  // The two names that start with the word come first, in the order of the list.
  // RememberSpriteView has it in the middle and comes last, although it stands second in `names`.
  EXPECT_THAT(CloseMatches("Sprite", names), ElementsAre("SpriteRenderer", "SpriteDistanceTurnOff", "RememberSpriteView"));
  // With two letters swapped no name starts with the word, so Camera is found by its few edits.
  EXPECT_THAT(CloseMatches("Camrea", names), ElementsAre("Camera"));
  EXPECT_THAT(CloseMatches("Cam", names), ElementsAre("Camera", "CameraRig2D"));
  EXPECT_THAT(CloseMatches("Button", names), IsEmpty());
}

TEST(ContentSchema, IsADraft7SchemaWithEveryTypeAndTheFourKindsOfFile) {
  const nlohmann::ordered_json schema = ContentSchema(Types());
  EXPECT_EQ(schema["$schema"], "http://json-schema.org/draft-07/schema#");
  const auto& definitions = schema["definitions"];
  for (const content::TypeEntry* entry : Types().registry().types()) {
    SCOPED_TRACE(entry->name);
    // An ASSERT, because `schema` is const and indexing a const JSON object with a key it lacks is
    // undefined. The lines below may index only once the key is known to be there.
    ASSERT_TRUE(definitions.contains(entry->name));
    EXPECT_EQ(definitions[entry->name]["properties"]["type"]["const"], entry->name);
    // Makes a validator reject a field the type does not have, such as a misspelt one.
    EXPECT_EQ(definitions[entry->name]["additionalProperties"], false);
    // Components take no id.
    EXPECT_EQ(definitions[entry->name]["properties"].contains("id"), entry->kind == content::TypeKind::Record);
  }
  for (const char* frame : {"gameFile", "sceneFile", "templateFile", "recordFile", "sceneObject", "component"})
    EXPECT_TRUE(definitions.contains(frame)) << frame;
  // A field's kind, default and description; an enumeration by name or by number.
  const auto& level = definitions["LogOnStart"]["properties"]["level"];
  // Arrays compare in order: the names first, then their numbers, matching Information (0),
  // Warning (1), Error (2) in the text reference.
  EXPECT_EQ(level["enum"], nlohmann::ordered_json::parse(R"(["Information", "Warning", "Error", 0, 1, 2])"));
  EXPECT_EQ(level["default"], "Information");
  EXPECT_EQ(definitions["LogOnStart"]["required"], nlohmann::ordered_json::parse(R"(["message"])"));
  // The field points to a definition under the prefix `records.`, separate from the one under the
  // type's plain name that the loop above checks.
  EXPECT_EQ(definitions["Operation"]["properties"]["reactionCollection"]["$ref"],
            "#/definitions/records.ReactionCollection");
}

TEST(ContentSchema, IsWrittenToAFileOrRefusedWithTwo) {
  const test::TempFolder folder{"orvo-schema"};
  std::ostringstream out, err;
  const std::string file = (folder.path() / "orvo.schema.json").string();
  EXPECT_EQ(WriteSchema(Types(), file, out, err), 0);
  EXPECT_EQ(out.str(), "");
  std::ifstream written(file);
  // Both sides are parsed JSON, so indentation does not matter, but the order of the keys does,
  // because ordered_json keeps and compares it.
  EXPECT_EQ(nlohmann::ordered_json::parse(written), ContentSchema(Types()));

  // The parent folders do not exist, so the file cannot be opened for writing.
  const std::string nowhere = (folder.path() / "no/such/folder/orvo.schema.json").string();
  EXPECT_EQ(WriteSchema(Types(), nowhere, out, err), 2);
  // `err` is shared with the successful call above, so the exact match also shows that call wrote
  // nothing to it.
  EXPECT_EQ(err.str(), "orvo-play schema: the schema cannot be written to `" + nowhere + "`\n");
}

}  // namespace
}  // namespace orvo::play
