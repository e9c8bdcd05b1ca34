/*
 * Checks that a secret prints as a fixed placeholder through streams, fmt and GoogleTest, while
 * its real text comes out only through Reveal.
 */
#include "platform/online/secret.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <fmt/format.h>

namespace orvo::online {
namespace {

TEST(Secret, PrintsRedactedEverywhereAndRevealsOnlyOnRequest) {
  const Secret key("AIioYxGnepBmkwKdb0f9y");
  std::ostringstream streamed;
  streamed << key;
  EXPECT_EQ(streamed.str(), "<redacted>");
  // The width applies to the placeholder: `<redacted>` has 10 characters, so two spaces pad it to
  // 12.
  EXPECT_EQ(fmt::format("key {} and {:>12}", key, key), "key <redacted> and   <redacted>");
  // GoogleTest prints values this way when a comparison fails, which keeps the key out of test
  // logs.
  EXPECT_EQ(testing::PrintToString(key), "<redacted>");
  EXPECT_EQ(key.Reveal(), "AIioYxGnepBmkwKdb0f9y");
  EXPECT_FALSE(key.empty());
}

TEST(Secret, AMissingOneSaysSo) {
  const Secret missing;
  EXPECT_TRUE(missing.empty());
  EXPECT_EQ(fmt::format("{}", missing), "<not set>");
  EXPECT_EQ(Secret("").Printed(), "<not set>");
}

TEST(Secret, ComparesByValue) {
  EXPECT_EQ(Secret("a"), Secret("a"));
  EXPECT_NE(Secret("a"), Secret("b"));
}

}  // namespace
}  // namespace orvo::online
