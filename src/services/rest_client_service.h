#pragma once
// The online service's REST client, as far as the game relies on it: handing it the signed-in
// user's token and asking it for the current time. It is a service of the ones the timeline stands
// on, below the online part that signs the user in. The bound client is a local stand-in that
// answers from the device clock, so the game runs offline.
#include <chrono>
#include <memory>
#include <string>

#include "platform/promise/promise.h"

namespace orvo {

// A date and time to the millisecond, with no zone attached: the online service's answer is UTC,
// the device's reading is its local time.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// The device's wall clock. Game logic reaches the wall clock only through this, so tests set it.
class IDeviceClock {
 public:
  virtual ~IDeviceClock() = default;
  // The device's local date and time.
  virtual DateTime LocalNow() const = 0;
  // The same moment in UTC.
  virtual DateTime UtcNow() const = 0;
};

class SystemDeviceClock final : public IDeviceClock {
 public:
  DateTime LocalNow() const override;
  DateTime UtcNow() const override;
};

// A clock that reads what it was last set to, in a zone `utcOffset` east of UTC.
class SettableDeviceClock final : public IDeviceClock {
 public:
  explicit SettableDeviceClock(DateTime now = {}, std::chrono::minutes utcOffset = {}) : now_(now), offset_(utcOffset) {}
  DateTime LocalNow() const override { return now_; }
  DateTime UtcNow() const override { return now_ - offset_; }
  void Set(DateTime now) { now_ = now; }

 private:
  DateTime now_;
  std::chrono::minutes offset_;
};

// The response record of a time query.
struct ClockUtc {
  std::string id;
  std::string format;
  // "yyyy-MM-ddTHH:mm:ssK", e.g. "2026-12-23T12:00:00Z" or "...+02:00".
  std::string datetime;
};

// Reads ClockUtc::datetime as UTC (an offset is taken away). Throws std::invalid_argument naming
// the text and the place where it stops matching.
DateTime ParseClockUtcDateTime(const std::string& text);

class IRestClientService {
 public:
  virtual ~IRestClientService() = default;
  virtual void SetUserToken(const std::string& userToken) = 0;
  virtual Promise<DateTime> AskForCurrentTime() = 0;
};

class MockRestClientService final : public IRestClientService {
 public:
  // Reads the system clock.
  MockRestClientService();
  explicit MockRestClientService(std::shared_ptr<const IDeviceClock> clock);

  void SetUserToken(const std::string&) override {}
  // Resolved already, with the device's local date and time.
  Promise<DateTime> AskForCurrentTime() override;

 private:
  std::shared_ptr<const IDeviceClock> clock_;
};

}  // namespace orvo
