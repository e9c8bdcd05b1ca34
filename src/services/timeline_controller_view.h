#pragma once
// Keeps the timeline service's clock synchronized across scene openings and app pauses, and shows
// the calculated time. Placed in a scene that stays loaded; its TimelineControllerMediator does
// the work.
//
// The engine has no app-lifecycle notifications of its own, so the host calls OnApplicationPause
// and OnApplicationFocus on the view, which passes them to the handler its mediator gives it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/routine.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class ITimelineService;

class TimelineControllerView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "TimelineControllerView"; }

  // The last calculated time as text; none while the time is not synchronized.
  std::optional<std::string> currentCalculatedTime;

  // `paused` true when the app goes into the background, false when it comes back.
  void OnApplicationPause(bool paused) {
    if (!paused && resumed_) resumed_();
  }
  void OnApplicationFocus(bool hasFocus) {
    if (hasFocus && resumed_) resumed_();
  }
  // Called when the app comes back from a pause or gains focus; empty to stop.
  void SetResumedHandler(std::function<void()> handler) { resumed_ = std::move(handler); }

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  std::function<void()> resumed_;
};

class TimelineControllerMediator : public mediation::MediatorOf<TimelineControllerView> {
 public:
  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;
  void OnRemove() override;

  bool initializedAtLeastOnce() const { return initializedAtLeastOnce_; }

 private:
  // Every second of real time, writes the current time into the view.
  engine::Routine ShowTime();
  void RestartDisplay();
  void StopDisplay();

  std::shared_ptr<ITimelineService> timelineService_;
  bool initializedAtLeastOnce_ = false;
  std::optional<engine::RoutineId> display_;
};

}  // namespace orvo
