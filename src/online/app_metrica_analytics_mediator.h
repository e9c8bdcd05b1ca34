#pragma once
// The game's own, smaller analytics mediator: it reports chapter starts and ends to AppMetrica as
// levels, sending AppMetrica's buffered events after each report. The game's context binds it.
//
// It starts listening when its view starts, and stops when the view goes.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class Chapter;
struct OnlineServices;

class AppMetricaAnalyticsView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "AppMetricaAnalyticsView"; }

  // Runs once, when the view starts (at once when it has started already); empty to stop.
  void SetStartedHandler(std::function<void()> handler);

 protected:
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  std::function<void()> started_;
};

class AppMetricaAnalyticsMediator : public mediation::MediatorOf<AppMetricaAnalyticsView> {
 public:
  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;
  void OnRemove() override;

 private:
  void Subscribe();
  void OnChapterInitialized(const Chapter* chapter);
  void OnChapterChanged(const Chapter* previous, const Chapter* current);
  // "level_start", or "level_finish" when the chapter is left for `next`; then sends the buffer.
  void ReportStart(const Chapter& chapter);
  void ReportFinish(const Chapter& chapter, const Chapter* next);

  std::shared_ptr<OnlineServices> services_;
  bool subscribed_ = false;
};

}  // namespace orvo
