/*
 * Checks how a LoadError joins file, object path, field and problem into one message, and that the
 * parts can be read back singly.
 */
#include "content/load_error.h"

#include <gtest/gtest.h>

#include <string>

namespace orvo::content {
namespace {

TEST(LoadError, MessageNamesEachPartThatApplies) {
  struct Case {
    LoadError error;
    std::string message;
  };
  // An empty object path or field drops out together with its label and colon, so no gap is left
  // in the message. A syntax error has a line and column in place of an object and field.
  const Case cases[] = {
      {LoadError("Assets/R.scene", "Room/Lamp1 (component 2, Probe)", "notes[0].text", "required field is missing"),
       "Assets/R.scene: Room/Lamp1 (component 2, Probe): field `notes[0].text`: required field is missing"},
      {LoadError("Assets/R.scene", "", "objects", "expected a list"),
       "Assets/R.scene: field `objects`: expected a list"},
      {LoadError("Assets/K.asset", "", "", "the file does not exist"), "Assets/K.asset: the file does not exist"},
      {LoadError::Syntax("Assets/R.scene", 3, 18, "invalid JSON"), "Assets/R.scene: line 3, column 18: invalid JSON"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(c.error.what()), c.message);
  }
  EXPECT_EQ(cases[0].error.file(), "Assets/R.scene");
  EXPECT_EQ(cases[0].error.objectPath(), "Room/Lamp1 (component 2, Probe)");
  EXPECT_EQ(cases[0].error.field(), "notes[0].text");
  EXPECT_EQ(cases[0].error.problem(), "required field is missing");
  // The place is kept as numbers too, not only as part of the text.
  EXPECT_EQ(cases[3].error.line(), 3);
  EXPECT_EQ(cases[3].error.column(), 18);
}

}  // namespace
}  // namespace orvo::content
