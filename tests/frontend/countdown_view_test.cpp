// The end-of-early-access countdown: what the screen shows for the moment the remote setting
// gives, as the device's clock goes by, and the conversion of a date to its timestamp.
#include "frontend/countdown_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "frontend/widgets_game.h"
#include "platform/engine/button.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"

namespace orvo {
namespace {

using frontend_test::WidgetsGame;
using namespace std::chrono_literals;

// 2026-12-25 12:00:00 UTC.
constexpr std::int64_t kNow = 1798200000;

// A still clock lets each test choose how much time is left. The device's local time is set to
// 14:00 with an offset of 120 minutes, so UTC is 12:00, which is kNow; a countdown that used local
// time would be 7200 seconds out and fail the cases below.
struct Screen {
  // The screen in a game whose remote settings are `remote`, on a clock at kNow in a zone two hours
  // east of UTC (the countdown goes by UTC).
  explicit Screen(std::vector<std::string> remote)
      : game({engine::RuntimePlatform::LinuxEditor, std::move(remote)}),
        clock(std::make_shared<SettableDeviceClock>(DateTime(std::chrono::seconds(kNow) + 2h), 120min)) {
    // The clock is bound before the scene loads, so that what the scene sets up on loading already
    // reads this clock and the first texts are predictable.
    game.context().injectionBinder().Bind<IDeviceClock>().ToValue(clock);
    engine::Scene& scene = game.Load("Countdown");
    info = &WidgetsGame::Get<engine::Text>(scene, "Screen/Info");
    time = &WidgetsGame::Get<engine::Text>(scene, "Screen/Time");
    update = scene.Find("Screen/Update");
    otherText = scene.Find("Screen/Other Text");
    otherButtons = scene.Find("Screen/Other Buttons");
  }
  // "update", "text", "buttons": which of the three show, as 1 and 0.
  std::string Shown() const {
    // The digits keep a fixed order: "100" is the update alone, "011" the other text and buttons
    // without it, "101" the update with the buttons but no text.
    return std::string(update->activeSelf() ? "1" : "0") + (otherText->activeSelf() ? "1" : "0") +
           (otherButtons->activeSelf() ? "1" : "0");
  }
  WidgetsGame game;
  std::shared_ptr<SettableDeviceClock> clock;
  engine::Text* info;
  engine::Text* time;
  engine::GameObject* update;
  engine::GameObject* otherText;
  engine::GameObject* otherButtons;
};

TEST(CountdownView, ShowsWhatTheRemoteMomentMeansNow) {
  struct Case {
    std::string remote;  // empty: the setting is absent
    std::string info;
    std::string time;
    std::string shown;
  };
  const std::string missing = "<Not added to translations> ";
  // The moment itself already counts as come, so kNow and kNow - 1 give the same screen. The
  // hugely negative value lies one above the lowest 64-bit integer, where subtracting the current
  // time would overflow. 90061 is 86400 + 3600 + 60 + 1, one of each unit, and the text keeps a
  // space after the last one.
  const Case cases[] = {
      {"", missing + "label.Level_2_4_EndOfEarlyAccessScreen.can_not_check_update_time_no_internet", "", "101"},
      {"earlyAccessEnds=" + std::to_string(kNow - 1), missing + "label.Level_2_4_EndOfEarlyAccessScreen.updateAvailable", "", "100"},
      {"earlyAccessEnds=" + std::to_string(kNow), missing + "label.Level_2_4_EndOfEarlyAccessScreen.updateAvailable", "", "100"},
      {"earlyAccessEnds=-9223372036854775807", missing + "label.Level_2_4_EndOfEarlyAccessScreen.updateAvailable", "", "100"},
      {"earlyAccessEnds=" + std::to_string(kNow + 90061),
       missing + "label.Level_2_4_EndOfEarlyAccessScreen.UpperText.0.9D731EEC",
       "1 " + missing + "time.day 1 " + missing + "time.hour 1 " + missing + "time.minute 1 " + missing + "time.second ",
       "011"},
  };
  for (const Case& c : cases) {
    Screen screen(c.remote.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.remote});
    EXPECT_EQ(screen.info->text, c.info) << c.remote;
    EXPECT_EQ(screen.time->text, c.time) << c.remote;
    EXPECT_EQ(screen.Shown(), c.shown) << c.remote;
  }
}

TEST(CountdownView, CountsDownFrameByFrameAndOffersTheUpdateWhenTheMomentComes) {
  // The capture starts before the screen is made, because the "counting down" message is already
  // logged while the scene loads.
  log::CaptureSink capture;
  Screen screen({"earlyAccessEnds=" + std::to_string(kNow + 2)});
  EXPECT_EQ(screen.Shown(), "011");
  EXPECT_NE(screen.time->text.find("2 "), std::string::npos) << screen.time->text;
  // Set takes local time, so the step starts from LocalNow. The new time shows only after the Tick
  // that follows.
  screen.clock->Set(screen.clock->LocalNow() + 1s);
  screen.game.Tick();
  // With a position of 0, rfind matches only at the start of the text: with one second left, the
  // days, hours and minutes that are zero must be left out.
  EXPECT_EQ(screen.time->text.rfind("1 ", 0), 0u) << screen.time->text;
  screen.clock->Set(screen.clock->LocalNow() + 1s);
  screen.game.Tick();
  EXPECT_EQ(screen.Shown(), "100");
  EXPECT_EQ(screen.time->text, "");
  // Said once each, as the screen changed.
  std::vector<std::string> said;
  for (const std::string& text : capture.Texts(log::Level::Information))
    if (text.rfind("Countdown", 0) == 0) said.push_back(text);
  EXPECT_EQ(said, (std::vector<std::string>{"Countdown `earlyAccessEnds`: counting down.",
                                            "Countdown `earlyAccessEnds`: the update is available."}));
}

TEST(CountdownMediator, ConvertToTimestampCountsWholeSecondsSince1970) {
  struct Case {
    DateTime date;
    std::int64_t seconds;
  };
  // Seconds are rounded down, not towards zero: 999 ms gives 0, but -1 ms gives -1. The year 2100
  // gives 4102444800, above the signed 32-bit limit of 2147483647, so the result needs 64 bits.
  const Case cases[] = {
      {DateTime{}, 0},
      {DateTime(std::chrono::milliseconds(999)), 0},
      {DateTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / 25)) + 12h, kNow},
      {DateTime(std::chrono::milliseconds(-1)), -1},
      {DateTime(std::chrono::sys_days(std::chrono::year(2100) / 1 / 1)), 4102444800},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CountdownMediator::ConvertToTimestamp(c.date), c.seconds) << c.date.time_since_epoch().count();
}

}  // namespace
}  // namespace orvo
