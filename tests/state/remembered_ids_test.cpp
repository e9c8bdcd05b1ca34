/*
 * Checks the list of remembered ids: it must be loaded before an id is added, keeps first-seen
 * order and drops duplicates both on Load and on Add.
 */
#include "state/remembered_ids.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/exceptions.h"

namespace orvo {
namespace {

using ::testing::ElementsAre;

TEST(RememberedIds, LoadReplacesTheListAndRefusesMalformedText) {
  RememberedIds ids;
  EXPECT_THROW(ids.Add("early"), NotInitializedException);
  ids.Load(R"({"list":["a","b","a"]})");
  EXPECT_THAT(ids.rememberedIds(), ElementsAre("a", "b"));
  ids.Add("c");
  ids.Add("b");
  EXPECT_EQ(ids.Serialize(), R"({"list":["a","b","c"]})");
  for (const char* bad :
       {"", "[]", R"({"list":"a"})", R"({"list":[1]})", R"({"list":[1e400]})", R"({"list":["a"],"list":["b"]})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ids.Load(bad), std::invalid_argument);
    // A refused text must leave the earlier list whole, so parsing has to finish before anything
    // is replaced.
    EXPECT_THAT(ids.rememberedIds(), ElementsAre("a", "b", "c"));
  }
  ids.Load("{}");
  EXPECT_TRUE(ids.rememberedIds().empty());
  EXPECT_FALSE(ids.Contains("a"));
}

}  // namespace
}  // namespace orvo
