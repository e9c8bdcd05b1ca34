#include "platform/log/log.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace orvo::log {
namespace {

TEST(Log, CaptureSeesEachLevelInOrder) {
  CaptureSink capture;
  Info("one");
  Warning("two");
  Error("three");
  Exception(std::runtime_error("four"));
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].level, Level::Information);
  EXPECT_EQ(lines[1].level, Level::Warning);
  EXPECT_EQ(lines[2].level, Level::Error);
  EXPECT_EQ(lines[3].level, Level::Exception);
  EXPECT_EQ(lines[3].text, "four");
}

TEST(Log, ExceptionListsInnerErrors) {
  CaptureSink capture;
  try {
    try {
      throw std::runtime_error("disk full");
    } catch (...) {
      std::throw_with_nested(std::runtime_error("save failed"));
    }
  } catch (const std::exception& e) {
    Exception(e);
  }
  ASSERT_EQ(capture.Texts().size(), 1u);
  EXPECT_EQ(capture.Texts()[0], "save failed\n  inner: disk full");
}

TEST(Log, CaptureStopsWhenDestroyed) {
  CaptureSink outer;
  {
    CaptureSink inner;
    Info("both");
  }
  Info("outer only");
  EXPECT_EQ(outer.Texts().size(), 2u);
  EXPECT_TRUE(outer.Contains(Level::Information, "outer only"));
  EXPECT_FALSE(outer.Contains(Level::Warning, "outer only"));
}

}  // namespace
}  // namespace orvo::log
