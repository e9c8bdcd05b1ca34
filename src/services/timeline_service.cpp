/*
 * Pairs a server time with a local real-time stamp and derives the present time from the two.
 * Initialize sends the request, and its success handler stores the pair, marks it valid and raises
 * the event that tells listeners. GetCurrentTime uses the pair only while it is marked valid.
 */
#include "services/timeline_service.h"

#include <array>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "framework/game_events.h"
#include "platform/log/log.h"

namespace orvo {

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

TimelineService::TimelineService(std::shared_ptr<IRestClientService> restClientService, bool isEnabled,
                                 std::function<double()> realtimeSinceStartup)
    : restClientService_(std::move(restClientService)),
      isEnabled_(isEnabled),
      realtimeSinceStartup_(std::move(realtimeSinceStartup)),
      self_(std::make_shared<TimelineService*>(this)) {
  // The members are tested because the parameters have already been moved from.
  if (!restClientService_) throw std::invalid_argument("TimelineService needs a REST client");
  if (!realtimeSinceStartup_) throw std::invalid_argument("TimelineService needs a real-time clock");
}

TimelineService::~TimelineService() = default;

void TimelineService::Initialize(bool force) {
  log::InfoF(log::Source::Setup, "Invoked TimelineService.Initialize. isEnabled? {}", TrueFalse(isEnabled_));
  if (!isEnabled_ || (!force && isTimeSynchronized_)) return;
  // Cleared before asking, so GetCurrentTime gives none until the answer comes. After a failed
  // request it stays false, and an unforced Initialize will ask again.
  isTimeSynchronized_ = false;
  const unsigned request = ++request_;
  const std::weak_ptr<TimelineService*> weak = self_;
  restClientService_->AskForCurrentTime().Done(
      [weak, request](const DateTime& time) {
        const auto self = weak.lock();
        // With requests 1 and 2 both pending, answer 1 finds request_ at 2 and is dropped,
        // whichever arrives first.
        if (!self || (*self)->request_ != request) return;
        TimelineService& service = **self;
        service.timeRegisteredFromServer_ = time;
        service.registeredStampInTimeSinceStartup_ = service.realtimeSinceStartup_();
        // Set before the event goes out, so a listener that calls GetCurrentTime at once already
        // gets a time.
        service.isTimeSynchronized_ = true;
        GameEvents::current().TimelineServiceInitializedEvent();
      },
      [](const std::exception_ptr& error) {
        log::Warning("TimelineService could not get the current time; the time stays unsynchronized");
        log::Exception(error);
      });
}

std::optional<DateTime> TimelineService::GetCurrentTime() {
  log::InfoF("Getting current time. isEnabled? {}", TrueFalse(isEnabled_));
  if (!isTimeSynchronized_) return std::nullopt;
  const double elapsed = realtimeSinceStartup_() - registeredStampInTimeSinceStartup_;
  // Rounded to the nearest millisecond, not cut off: 1.2346 seconds elapsed adds 1235 ms.
  return timeRegisteredFromServer_ + std::chrono::milliseconds(std::llround(elapsed * 1000.0));
}

std::string FormatFullDateTime(DateTime time) {
  using namespace std::chrono;
  static constexpr std::array<const char*, 7> kDays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};
  static constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",
                                                       "May",     "June",     "July",      "August",
                                                       "September", "October", "November", "December"};
  // floor rounds towards the past, so the time of day is not negative even before 1970: one second
  // before the epoch gives day -1 and 23:59:59.
  const auto days = floor<std::chrono::days>(time);
  const year_month_day date{days};
  const hh_mm_ss clock{floor<seconds>(time - days)};
  // c_encoding counts from 0 for Sunday, matching kDays, while months count from 1 and need the
  // subtraction: December is 12 and reads index 11.
  return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02}", kDays[weekday{days}.c_encoding()],
                     static_cast<unsigned>(date.day()), kMonths[static_cast<unsigned>(date.month()) - 1],
                     static_cast<int>(date.year()), clock.hours().count(), clock.minutes().count(),
                     clock.seconds().count());
}

}  // namespace orvo
