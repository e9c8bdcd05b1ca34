/*
 * Feeds texts to ParseJsonText and checks either the parsed value against the library's own parser
 * or the kind, place and wording of the JsonTextError. It covers numbers out of range, repeated
 * keys, nesting depth and syntax errors, and the mode in which repeated keys are listed instead of
 * refused. The last tests cover the excerpts, which must stay short however long or deep the input
 * is.
 */
#include "platform/engine/json_text.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace orvo::engine {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using Json = nlohmann::ordered_json;
using Kind = JsonTextError::Kind;

// Nested(3) gives "[[[]]]".
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(JsonText, RefusesWhatTheLibraryWouldLetThroughOrThrowAsItsOwn) {
  struct Case {
    const char* what;
    std::string text;
    Kind kind;
    // Both count from 1 and point at the last character read when the problem was noticed: in
    // {"a": 1e400} that is the number's final 0, at column 11.
    int line, column;
    std::string problem;  // the start of it
  };
  // For a repeated key the place is the closing quote of the second one, and for nesting it is the
  // first bracket over the limit. The wrapped Nested(kMaxJsonDepth) is exactly one level too deep.
  const Case cases[] = {
      {"a number beyond a double", "{\"a\": 1e400}", Kind::NumberTooLarge, 1, 11,
       "the number `1e400` is too large (beyond the range of a double)"},
      {"a negative one", "[\n -2e999]", Kind::NumberTooLarge, 2, 7, "the number `-2e999` is too large"},
      {"a repeated key", "{\"type\": \"A\",\n \"type\": \"B\"}", Kind::DuplicateKey, 2, 7,
       "the key `type` is written twice in one object"},
      {"a repeated key deeper down", R"({"a": [{"k": 1, "k": 1}]})", Kind::DuplicateKey, 1, 19,
       "the key `k` is written twice"},
      {"nesting beyond the limit", "[" + Nested(kMaxJsonDepth) + "]", Kind::TooDeep, 1, kMaxJsonDepth + 1,
       "arrays and objects are nested deeper than 512 levels"},
      {"a syntax error", "{\"a\": tru}", Kind::Syntax, 1, 10,
       "syntax error while parsing value - invalid literal; last read: '\"a\": tru}'"},
      {"an empty text", "", Kind::Syntax, 1, 1, "syntax error while parsing value - unexpected end of input"},
      {"text after the value", "{} x", Kind::Syntax, 1, 4,
       "syntax error while parsing value - invalid literal; last read: '{} x'; expected end of input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      (void)ParseJsonText<Json>(c.text);
      ADD_FAILURE() << "parsed";
    } catch (const JsonTextError& e) {
      EXPECT_EQ(e.kind(), c.kind);
      EXPECT_EQ(e.line(), c.line);
      EXPECT_EQ(e.column(), c.column);
      EXPECT_THAT(e.problem(), StartsWith(c.problem));
      EXPECT_EQ(e.what(), "line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": " + e.problem());
    }
  }
}

TEST(JsonText, ParsesWhatIsFineUpToTheDepthLimitInBothFlavours) {
  // The large number is the greatest unsigned 64-bit integer, which must not be turned into a
  // rounded double.
  const std::string text = R"({"b": [1, -2, 3.5, "x", true, null], "a": {"c": 18446744073709551615}})";
  const Json ordered = ParseJsonText<Json>(text);
  EXPECT_EQ(ordered, Json::parse(text));
  EXPECT_EQ(ordered.begin().key(), "b");  // the written order is kept
  EXPECT_EQ(ParseJsonText<nlohmann::json>(text), nlohmann::json::parse(text));
  // The limit itself is still allowed.
  EXPECT_EQ(ParseJsonText<Json>(Nested(kMaxJsonDepth)), Json::parse(Nested(kMaxJsonDepth)));
  // The second argument replaces the default limit: 3 levels are too many for 2, while 2 levels
  // pass.
  EXPECT_THROW(ParseJsonText<Json>(Nested(3), 2), JsonTextError);
  EXPECT_EQ(ParseJsonText<Json>(Nested(2), 2), Json::parse(Nested(2)));
}

TEST(JsonText, RepeatedKeysCanBeHeardOfInsteadOfFailing) {
  std::vector<JsonDuplicateKey> repeated;
  // With a list to write to, the first value of a key stays and later ones are skipped, but
  // parsing goes on: "d" after them is still read.
  const Json value = ParseJsonText<nlohmann::ordered_json>(
      "{\"a\": 1, \"b\": {\"x\": 1},\n \"a\": [2, {\"c\": [3]}], \"b\": {\"y\": 2}, \"d\": 5}", kMaxJsonDepth, &repeated);
  EXPECT_EQ(value, Json::parse(R"({"a": 1, "b": {"x": 1}, "d": 5})"));
  ASSERT_EQ(repeated.size(), 2u);
  EXPECT_EQ(repeated[0].key, "a");
  EXPECT_EQ(repeated[0].line, 2);
  // Again the closing quote of the repeated key, after a space, a quote and the letter.
  EXPECT_EQ(repeated[0].column, 4);
  EXPECT_EQ(repeated[1].key, "b");
  // The skipped value still counts against the depth limit.
  EXPECT_THROW(ParseJsonText<Json>("{\"a\": 1, \"a\": " + Nested(kMaxJsonDepth) + "}", kMaxJsonDepth, &repeated),
               JsonTextError);
}

TEST(JsonText, MessagesHoldOnlyAnExcerptOfLongTokens) {
  // An unfinished string of 100 000 characters: the library's complaint quotes all of it.
  const std::string text = "{\"a\": \"" + std::string(100000, 'x') + "\n\"}";
  try {
    (void)ParseJsonText<Json>(text);
    ADD_FAILURE() << "parsed";
  } catch (const JsonTextError& e) {
    EXPECT_EQ(e.kind(), Kind::Syntax);
    EXPECT_LE(e.problem().size(), 300u);
    EXPECT_THAT(e.problem(), HasSubstr("control character U+000A (LF) must be escaped"));
    EXPECT_THAT(e.problem(), HasSubstr("last read: '...xxxx"));
  }
  // The number alone is over 5000 characters long, yet the message that names it must stay within
  // 200.
  try {
    (void)ParseJsonText<Json>("[1" + std::string(5000, '0') + "e999]");
    ADD_FAILURE() << "parsed";
  } catch (const JsonTextError& e) {
    EXPECT_EQ(e.kind(), Kind::NumberTooLarge);
    EXPECT_LE(e.problem().size(), 200u);
  }
}

TEST(JsonExcerpt, ShowsSmallValuesWholeAndCutsLargeOrDeepOnes) {
  // The excerpt is written anew from the value, without spaces, and 1e300 comes out as 1e+300.
  EXPECT_EQ(JsonExcerpt(Json::parse(R"({"a": [1, "x", null], "b": 1e300})")), R"({"a":[1,"x",null],"b":1e+300})");
  // The limit includes the dots: 5 characters of text and 3 dots make 8.
  EXPECT_EQ(JsonExcerpt(Json::parse(R"([1, 2, 3, 4, 5, 6])"), 8), "[1,2,...");

  // Deeper than any stack would take a recursive dump: only the start is walked.
  Json deep = Json::array();
  // Follows the innermost array, so the nesting is built in a loop. Each array gets a single
  // element, so the pointer taken from back() stays good.
  Json* inner = &deep;
  for (int i = 0; i < 100000; ++i) {
    inner->push_back(Json::array());
    inner = &inner->back();
  }
  const std::string shown = JsonExcerpt(deep);
  // The default limit is 60: 57 brackets and the dots.
  EXPECT_EQ(shown.size(), 60u);
  EXPECT_EQ(shown, std::string(57, '[') + "...");

  // A long string is cut at a character, not inside one.
  const std::string word = "\xc3\xa9";  // é
  std::string text;
  for (int i = 0; i < 100; ++i) text += word;
  const std::string cut = JsonExcerpt(Json(text), 10);
  // The opening quote is 1 byte, three characters of 2 bytes make 7, and the dots fill up the 10.
  EXPECT_EQ(cut, "\"" + word + word + word + "...");
  // The dots leave 3 bytes; one character fits, and the next would be split, so the result is just
  // 5 bytes long.
  EXPECT_EQ(TextExcerpt(text, 6), word + "...");
  EXPECT_EQ(TextExcerpt("short", 6), "short");
}

}  // namespace
}  // namespace orvo::engine
