/*
 * Checks a client that answers the question for the current time from the device's clock, and a
 * parser that turns a date-time text into UTC or throws with the place of the mistake. The two
 * don't depend on each other; both compare against times built by At.
 */
#include "services/rest_client_service.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace orvo {
namespace {

using namespace std::chrono;

// Adds the time of day to the date as it stands, with no time zone, and gives whole seconds in the
// milliseconds of DateTime.
DateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  return time_point_cast<milliseconds>(sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s});
}

TEST(MockRestClientService, AnswersAtOnceWithTheDevicesLocalTime) {
  auto clock = std::make_shared<SettableDeviceClock>(At(2026, 12, 23, 12, 0, 0));
  MockRestClientService client(clock);
  client.SetUserToken("someone");

  const Promise<DateTime> first = client.AskForCurrentTime();
  // The promise is resolved when the call returns, so Get may be used without waiting.
  ASSERT_EQ(first.State(), PromiseState::Resolved);
  EXPECT_EQ(first.Get(), At(2026, 12, 23, 12, 0, 0));

  clock->Set(At(2027, 1, 1, 0, 0, 1));
  EXPECT_EQ(client.AskForCurrentTime().Get(), At(2027, 1, 1, 0, 0, 1));
  // The earlier answer keeps its value.
  EXPECT_EQ(first.Get(), At(2026, 12, 23, 12, 0, 0));
}

TEST(MockRestClientService, RefusesAMissingClock) {
  EXPECT_THROW(MockRestClientService(std::shared_ptr<const IDeviceClock>{}), std::invalid_argument);
}

// An offset is taken away to reach UTC: 12:00 at +02:00 is 10:00, and 23:30 at -01:30 is 01:00 on
// the next day. A text without an ending counts as UTC.
TEST(ClockUtc, ParsesTheDateTimeAsUtc) {
  const struct {
    const char* text;
    DateTime expected;
  } cases[] = {
      {"2026-12-23T12:00:00Z", At(2026, 12, 23, 12, 0, 0)},
      {"2026-12-23T12:00:00", At(2026, 12, 23, 12, 0, 0)},
      {"2026-12-23T12:00:00+02:00", At(2026, 12, 23, 10, 0, 0)},
      {"2026-12-23T23:30:00-01:30", At(2026, 12, 24, 1, 0, 0)},
      {"2024-02-29T00:00:59Z", At(2024, 2, 29, 0, 0, 59)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseClockUtcDateTime(c.text), c.expected);
  }
}

// Places count from 1: the space at index 10 is character 11. A wrong character is reported where
// it stands, but an impossible date or time is reported where that part begins, at 1 or 12.
TEST(ClockUtc, BadDateTimeNamesTheTextAndThePlace) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"2026-12-23 12:00:00Z", "ClockUtc datetime \"2026-12-23 12:00:00Z\": expected 'T' at character 11"},
      {"2026-1-23T12:00:00Z", "ClockUtc datetime \"2026-1-23T12:00:00Z\": expected 2 digits at character 7"},
      {"2025-02-29T12:00:00Z", "ClockUtc datetime \"2025-02-29T12:00:00Z\": expected a valid date at character 1"},
      {"2026-12-23T24:00:00Z", "ClockUtc datetime \"2026-12-23T24:00:00Z\": expected a valid time of day at character 12"},
      {"2026-12-23T12:00:00Q", "ClockUtc datetime \"2026-12-23T12:00:00Q\": expected 'Z' or an offset at character 20"},
      {"2026-12-23T12:00:00Zx", "ClockUtc datetime \"2026-12-23T12:00:00Zx\": expected the end at character 21"},
      {"", "ClockUtc datetime \"\": expected 4 digits at character 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseClockUtcDateTime(c.text);
      // Without this a text that is accepted by mistake would pass the test, as the check sits in
      // the catch.
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace orvo
