/*
 * Checks how log lines are recorded, worded and filtered. The tests write through Info, Warning,
 * Error and Exception, then read the lines back from a CaptureSink, which collects for as long as
 * it lives, or from a registered listener. The other checks cover the source a line carries, its
 * console text and the switch that hides set-up information.
 */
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
      // std::throw_with_nested picks up the exception being handled, so it has to be called inside
      // the catch block. Exception then writes both as a single entry, the outer message first and
      // the inner one indented below it.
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
    // Sinks do not replace each other: this line reaches both, which is why the outer one ends
    // with two.
    Info("both");
  }
  Info("outer only");
  EXPECT_EQ(outer.Texts().size(), 2u);
  EXPECT_TRUE(outer.Contains(Level::Information, "outer only"));
  EXPECT_FALSE(outer.Contains(Level::Warning, "outer only"));
}

TEST(Log, EveryLineCarriesItsSource) {
  CaptureSink capture;
  // A call that names no source is recorded as coming from the game.
  Info("a room opened");
  Info(Source::Setup, "mediator made");
  Warning(Source::Runner, "typed by the runner");
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].source, Source::Game);
  EXPECT_EQ(lines[1].source, Source::Setup);
  EXPECT_EQ(lines[2].source, Source::Runner);
  EXPECT_EQ(ConsoleText(lines[1]), "[information|setup] mediator made");
  EXPECT_EQ(ConsoleText(lines[2]), "[warning|runner] typed by the runner");
}

TEST(Log, QuietConsoleHidesOnlyTheSetUpInformation) {
  struct Case {
    Line line;
    bool shownWhenQuiet;
  };
  const Case cases[] = {
      {{Level::Information, "bindings", Source::Setup}, false},
      {{Level::Warning, "a set-up warning", Source::Setup}, true},
      {{Level::Error, "a set-up error", Source::Setup}, true},
      {{Level::Exception, "a set-up exception", Source::Setup}, true},
      {{Level::Information, "the hall is open", Source::Game}, true},
      {{Level::Information, "Console: help", Source::Runner}, true},
  };
  SetSetupLinesShown(false);
  for (const Case& c : cases) EXPECT_EQ(ShownOnConsole(c.line), c.shownWhenQuiet) << c.line.text;
  // The switch is shared by the whole process, so this also leaves set-up lines shown for the
  // tests that run after this one.
  SetSetupLinesShown(true);
  for (const Case& c : cases) EXPECT_TRUE(ShownOnConsole(c.line)) << c.line.text;
}

TEST(Log, ListenersHearTheWholeLine) {
  struct Heard : Listener {
    // This callback gets only the level and the text, so the source can be checked only through
    // OnEntry.
    void OnLine(Level, std::string_view) override {}
    void OnEntry(const Line& line) override { lines.push_back(line); }
    std::vector<Line> lines;
  } heard;
  AddListener(&heard);
  Info(Source::Setup, "hidden from a quiet console, heard here");
  // The listener is registered by address and lives on this stack, so it must be removed before
  // the test returns. The ASSERT below can return early, so the removal comes first.
  RemoveListener(&heard);
  ASSERT_EQ(heard.lines.size(), 1u);
  EXPECT_EQ(heard.lines[0].source, Source::Setup);
}

}  // namespace
}  // namespace orvo::log
