/*
 * Connects game events and app resumes to the timeline service and runs the routine that refreshes
 * the view. REST initialization and resumes force a new request, while a scene opening asks only
 * if no time is held. The service's own event then restarts the display.
 */
#include "services/timeline_controller_view.h"

#include "framework/game_events.h"
#include "platform/engine/engine.h"
#include "platform/mediation/injector.h"
#include "services/timeline_service.h"

namespace orvo {

void TimelineControllerMediator::Inject(mediation::Injector& injector) {
  timelineService_ = injector.GetShared<ITimelineService>();
}

void TimelineControllerMediator::OnRegister() {
  GameEvents& events = GameEvents::current();
  subscriptions.Subscribe(events.RestServiceHasBeenInitialized, [this](const std::string&) {
    timelineService_->Initialize(true);
    initializedAtLeastOnce_ = true;
  });
  subscriptions.Subscribe(events.TimelineServiceInitialized, [this] { RestartDisplay(); });
  // Before the REST client has a user there is nobody to ask, so scene openings wait for it.
  subscriptions.Subscribe(events.AfterSceneOpen, [this](const std::string&, SceneType) {
    if (initializedAtLeastOnce_) timelineService_->Initialize(false);
  });
  view().SetResumedHandler([this] {
    if (initializedAtLeastOnce_) timelineService_->Initialize(true);
  });
}

void TimelineControllerMediator::OnRemove() {
  // The handler captures this mediator, so the view must let go of it before the mediator goes.
  view().SetResumedHandler(nullptr);
  StopDisplay();
}

void TimelineControllerMediator::RestartDisplay() {
  // Each synchronization comes through here; without the stop, routines would pile up, all writing
  // to the same view.
  StopDisplay();
  display_ = view().engine().routines().Start(view(), ShowTime());
}

void TimelineControllerMediator::StopDisplay() {
  if (display_) view().engine().routines().Stop(*display_);
  display_.reset();
}

engine::Routine TimelineControllerMediator::ShowTime() {
  for (;;) {
    const std::optional<DateTime> now = timelineService_->GetCurrentTime();
    view().currentCalculatedTime = now ? std::optional<std::string>(FormatFullDateTime(*now)) : std::nullopt;
    co_await engine::WaitSecondsRealtime{1};
  }
}

}  // namespace orvo
