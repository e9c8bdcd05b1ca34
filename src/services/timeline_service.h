#pragma once
// A clock kept in step with the online service: the service asks the REST client once for the
// current UTC time, remembers it with the real time since start-up at the moment the answer came,
// and from then on answers the current time by adding the real time that has passed. Real time
// ignores the game's time scale, so a slowed or paused game does not slow this clock.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/rest_client_service.h"

namespace orvo {

class ITimelineService {
 public:
  virtual ~ITimelineService() = default;
  // Asks for the time unless disabled or (without `force`) already synchronized.
  virtual void Initialize(bool force) = 0;
  // None while not synchronized.
  virtual std::optional<DateTime> GetCurrentTime() = 0;
};

class TimelineService final : public ITimelineService {
 public:
  // `realtimeSinceStartup` gives unscaled seconds since the app started (the engine's unscaled
  // time).
  TimelineService(std::shared_ptr<IRestClientService> restClientService, bool isEnabled,
                  std::function<double()> realtimeSinceStartup);
  ~TimelineService() override;
  TimelineService(const TimelineService&) = delete;
  TimelineService& operator=(const TimelineService&) = delete;

  void Initialize(bool force) override;
  std::optional<DateTime> GetCurrentTime() override;

  bool isEnabled() const { return isEnabled_; }
  bool isTimeSynchronized() const { return isTimeSynchronized_; }

 private:
  std::shared_ptr<IRestClientService> restClientService_;
  bool isEnabled_;
  std::function<double()> realtimeSinceStartup_;
  bool isTimeSynchronized_ = false;
  DateTime timeRegisteredFromServer_{};
  double registeredStampInTimeSinceStartup_ = 0;
  // Only the answer to the latest request counts: a forced Initialize supersedes one still pending.
  unsigned request_ = 0;
  // Answers that arrive after the service is gone find this expired.
  std::shared_ptr<TimelineService*> self_;
};

// The full date-and-time pattern, e.g. "Wednesday, 23 December 2026 12:00:05".
std::string FormatFullDateTime(DateTime time);

}  // namespace orvo
