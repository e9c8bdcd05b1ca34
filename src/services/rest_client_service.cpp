/*
 * Reads the device's clock, parses the online service's time text and answers time queries
 * locally. The parser walks the text once with a shared position that Digits and Expect move
 * forward, and a mismatch ends in Fail, which names the text and the place. The mock client
 * answers from whichever clock it was given.
 */
#include "services/rest_client_service.h"

#include <cctype>
#include <ctime>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

namespace orvo {

// The result is shifted by the zone's offset, so it is a wall-clock reading and not a true UTC
// instant: at 12:00 UTC in a +02:00 zone it holds 14:00. Compare it only with other local
// readings.
DateTime SystemDeviceClock::LocalNow() const {
  using namespace std::chrono;
  const auto now = time_point_cast<milliseconds>(system_clock::now());
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_gmtoff is the local offset east of UTC, daylight saving included.
  return now + std::chrono::seconds(local.tm_gmtoff);
}

DateTime SystemDeviceClock::UtcNow() const {
  return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

namespace {

// Positions are counted from 0 in the code and from 1 in the message.
[[noreturn]] void Fail(const std::string& text, std::size_t at, std::string_view expected) {
  throw std::invalid_argument(fmt::format("ClockUtc datetime \"{}\": expected {} at character {}", text,
                                          expected, at + 1));
}

int Digits(const std::string& text, std::size_t& at, int count) {
  int value = 0;
  for (int i = 0; i < count; ++i, ++at) {
    // The cast matters because isdigit is undefined for negative values, which a plain char
    // outside ASCII can have.
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) {
      Fail(text, at, fmt::format("{} digits", count));
    }
    value = value * 10 + (text[at] - '0');
  }
  return value;
}

void Expect(const std::string& text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) Fail(text, at, fmt::format("'{}'", c));
  ++at;
}

}  // namespace

// For example "2026-12-23T12:00:00+02:00" is read as 12:00 with an offset of 120 minutes and
// returned as 10:00 UTC.
DateTime ParseClockUtcDateTime(const std::string& text) {
  using namespace std::chrono;
  std::size_t at = 0;
  const int y = Digits(text, at, 4);
  Expect(text, at, '-');
  const int mo = Digits(text, at, 2);
  Expect(text, at, '-');
  const int d = Digits(text, at, 2);
  Expect(text, at, 'T');
  const int h = Digits(text, at, 2);
  Expect(text, at, ':');
  const int mi = Digits(text, at, 2);
  Expect(text, at, ':');
  const int s = Digits(text, at, 2);
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Digits lets through any two-digit month or day; this turns away dates such as February 30.
  if (!date.ok()) Fail(text, 0, "a valid date");
  // Index 11 is the first digit of the hour, just after the "T". A leap second written as 60 is
  // refused.
  if (h > 23 || mi > 59 || s > 59) Fail(text, 11, "a valid time of day");
  // K: "Z", an offset "+hh:mm"/"-hh:mm", or nothing (taken as UTC).
  minutes offset{0};
  if (at < text.size()) {
    if (text[at] == 'Z') {
      ++at;
    } else if (text[at] == '+' || text[at] == '-') {
      const int sign = text[at] == '+' ? 1 : -1;
      ++at;
      const int oh = Digits(text, at, 2);
      Expect(text, at, ':');
      const int om = Digits(text, at, 2);
      // The sign covers hours and minutes together: "-05:30" becomes -330 minutes.
      offset = minutes{sign * (oh * 60 + om)};
    } else {
      Fail(text, at, "'Z' or an offset");
    }
  }
  // Text left over after the zone is an error, so "12:00:00Z " with a trailing space fails.
  if (at != text.size()) Fail(text, at, "the end");
  const auto local = sys_days{date} + hours{h} + minutes{mi} + seconds{s};
  return time_point_cast<milliseconds>(local - offset);
}

MockRestClientService::MockRestClientService() : MockRestClientService(std::make_shared<SystemDeviceClock>()) {}

MockRestClientService::MockRestClientService(std::shared_ptr<const IDeviceClock> clock) : clock_(std::move(clock)) {
  if (!clock_) throw std::invalid_argument("MockRestClientService needs a device clock");
}

Promise<DateTime> MockRestClientService::AskForCurrentTime() { return Promise<DateTime>::Resolved(clock_->LocalNow()); }

}  // namespace orvo
