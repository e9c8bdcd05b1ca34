/*
 * Puts faulty JSON values into each kind of content file and checks that the failure names the
 * right file, the place in it and the problem. Failure fills a kind's frame, writes the files and
 * loads them by the route that kind takes, returning the error text. Further tests cover a
 * repeated key, records nested to the depth limit, and the short excerpt Describe gives of a
 * value.
 */
#include "content/json_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <string>

#include "content/game.h"
#include "content/load_error.h"
#include "platform/engine/json_text.h"
#include "test_content.h"

namespace orvo::content::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Every kind of content file, each written around one value (`@`), with the file a fault in it
// must be blamed on.
struct FileKind {
  // Not just a label: Failure compares it with "a record file" to choose between loading that file
  // directly and reaching it through a scene.
  const char* what;
  std::string frame;
  // Both the path the filled frame is written to and the path the message must name.
  std::string blamed;
};

// `extra` is no field of game.json, yet its cases expect the JSON fault, so the text must be
// parsed before fields are checked. The two record kinds share frame and path and differ only in
// how the file is reached.
const FileKind kKinds[] = {
    {"game.json", R"({"name": "G", "firstScene": "Assets/S.scene", "extra": @})", "game.json"},
    {"a scene", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": @}]}]})", "Assets/Bad.scene"},
    {"a record file", R"({"type": "Note", "text": @})", "Assets/Bad.asset"},
    {"a record file a scene refers to", R"({"type": "Note", "text": @})", "Assets/Bad.asset"},
    {"a template", R"({"object": {"name": "A", "components": [{"type": "Probe", "label": @}]}})",
     "Assets/Bad.template"},
};

// Loads the kind's file with `value` in it and returns what the failure said.
std::string Failure(const FileKind& kind, const std::string& value) {
  std::string text = kind.frame;
  // Replaces the first `@` only. A frame without one would make `replace` throw, as `find` then
  // gives npos.
  text.replace(text.find('@'), 1, value);
  TempContent content;
  content.Write("Assets/S.scene", R"({"objects": []})");
  content.Write(kind.blamed, text);
  // Written for each kind but loaded only for the last, where the fault must be blamed on the
  // record file and not on this scene.
  content.Write("Assets/Uses.scene",
                R"({"objects": [{"name": "U", "components": [{"type": "Probe", "shared": {"asset": "Assets/Bad.asset"}}]}]})");
  try {
    // The description is loaded without a Harness, so this kind returns before one is made.
    if (kind.blamed == "game.json") {
      Game::Load(content.root());
      return "(loaded)";
    }
    Harness h(content.root());
    if (kind.blamed == "Assets/Bad.scene") {
      h.LoadScene("Assets/Bad.scene");
    } else if (kind.blamed == "Assets/Bad.template") {
      h.loader.Instantiate({"Assets/Bad.template"}, h.engine.scenes().CreateScene("T"));
    } else if (std::string(kind.what) == "a record file") {
      h.assets.Load("Assets/Bad.asset");
    } else {
      h.LoadScene("Assets/Uses.scene");
    }
  } catch (const std::exception& e) {
    // Catches more than LoadError: an exception straight from the JSON library becomes text too,
    // and then fails the checks on file and place.
    return e.what();
  }
  return "(loaded)";
}

// Nested(2) gives `[[]]`: the depth equals the argument and the length is twice that.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(JsonFile, EveryFileKindGivesTheFileAndPlaceOfWhatTheJsonLibraryRefuses) {
  struct Fault {
    const char* what;
    std::string value;
    std::string problem;
  };
  const Fault faults[] = {
      {"a number too large for a double", "1e400", "the number `1e400` is too large (beyond the range of a double)"},
      {"a repeated key", R"({"a": 1, "a": 2})", "the key `a` is written twice in one object"},
      {"nesting beyond the limit", Nested(600), "arrays and objects are nested deeper than 512 levels"},
      // Deep enough to end the stack of anything that walks it recursively.
      {"nesting far beyond the limit", Nested(80000), "arrays and objects are nested deeper than 512 levels"},
      {"a syntax error", "tru", "invalid JSON: syntax error"},
  };
  for (const FileKind& kind : kKinds) {
    for (const Fault& fault : faults) {
      SCOPED_TRACE(std::string(kind.what) + ", " + fault.what);
      const std::string failure = Failure(kind, fault.value);
      // The frames and values hold no newline, so the line is 1. The column depends on frame and
      // fault and is left open.
      EXPECT_THAT(failure, HasSubstr(kind.blamed + ": line 1, column "));
      EXPECT_THAT(failure, HasSubstr(fault.problem));
      // The deepest value is 160000 characters long, so a message that quoted it whole would fail
      // here.
      EXPECT_LT(failure.size(), 500u);
    }
  }
}

TEST(JsonFile, ASecondTypeIsAnErrorNotAnotherClass) {
  TempContent content;
  content.Write("Assets/Bad.scene", "{\"objects\": [{\"name\": \"A\", \"components\": [\n"
                                    "  {\"type\": \"Probe\", \"label\": \"x\", \"type\": \"Sign\", \"caption\": \"c\"}]}]}");
  Harness h(content.root());
  engine::Scene& scene = h.engine.scenes().CreateScene("Test");
  const std::optional<LoadError> e = BuildError(h, content.root(), scene);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->file(), "Assets/Bad.scene");
  EXPECT_EQ(e->line(), 2);
  EXPECT_EQ(e->column(), 40);
  EXPECT_EQ(e->problem(), "the key `type` is written twice in one object");
  EXPECT_EQ(scene.rootCount(), 0u);
}

// The limit also bounds how deep the loader recurses: records nested inline as deep as it allows
// still load (under the sanitizers too), one level more is refused.
TEST(JsonFile, InlineRecordsNestedToTheLimitLoad) {
  // Each level is one object inside the `next` of the one before, so the number of records is also
  // the JSON depth. chain(2) gives a Note whose `next` is a Note without a `next`.
  auto chain = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += std::string(i ? ", \"next\": " : "") + R"({"type": "Note", "text": "x")";
    return text + std::string(levels, '}');
  };
  TempContent content;
  content.Write("Assets/Deep.asset", chain(engine::kMaxJsonDepth));
  content.Write("Assets/Deeper.asset", chain(engine::kMaxJsonDepth + 1));
  Harness h(content.root());
  const Note* note = h.assets.Load<Note>("Assets/Deep.asset");
  int levels = 0;
  // The innermost Note has no `next`, and its null pointer ends the walk.
  for (; note; note = note->next) ++levels;
  EXPECT_EQ(levels, engine::kMaxJsonDepth);
  EXPECT_THROW(h.assets.Load<Note>("Assets/Deeper.asset"), LoadError);
}

TEST(JsonFile, DescribeShowsAnExcerptOfAnyValue) {
  EXPECT_EQ(Describe(Json::parse(R"({"a": [1, 2]})")), R"({"a":[1,2]})");
  // 400 levels make 800 characters, well over the excerpt's length, while staying below the depth
  // limit for content.
  const std::string shown = Describe(Json::parse(Nested(400)));
  EXPECT_EQ(shown.size(), 60u);
  EXPECT_THAT(shown, StartsWith("[[[["));
}

}  // namespace
}  // namespace orvo::content::test
