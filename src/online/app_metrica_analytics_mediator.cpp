/*
 * Turns the game's chapter events into AppMetrica level events. The view's start runs the handler
 * the mediator set, which subscribes to the current GameEvents; each event then passes through the
 * two chapter callbacks into a start or finish report built by chapter_analytics.
 */
#include "online/app_metrica_analytics_mediator.h"

#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "online/chapter_analytics.h"
#include "online/online_services.h"
#include "platform/mediation/injector.h"

namespace orvo {

void AppMetricaAnalyticsView::SetStartedHandler(std::function<void()> handler) {
  started_ = std::move(handler);
  if (started_ && started()) {
    // The handler is moved out and the member cleared before the call, so it runs at most once and
    // may itself set a new handler without destroying the one being executed.
    const std::function<void()> run = std::move(started_);
    started_ = nullptr;
    run();
  }
}

void AppMetricaAnalyticsView::Start() {
  if (!started_) return;
  const std::function<void()> run = std::move(started_);
  started_ = nullptr;
  run();
}

void AppMetricaAnalyticsMediator::Inject(mediation::Injector& injector) {
  services_ = injector.GetShared<OnlineServices>();
}

void AppMetricaAnalyticsMediator::OnRegister() {
  view().SetStartedHandler([this] { Subscribe(); });
}

// An empty handler keeps a view that starts later from calling into the removed mediator through
// the captured this.
void AppMetricaAnalyticsMediator::OnRemove() { view().SetStartedHandler(nullptr); }

void AppMetricaAnalyticsMediator::Subscribe() {
  // A second subscription would report every chapter event twice.
  if (subscribed_) return;
  subscribed_ = true;
  GameEvents& events = GameEvents::current();
  subscriptions.Subscribe(events.ChapterInitialized, [this](const Chapter* chapter) { OnChapterInitialized(chapter); });
  subscriptions.Subscribe(events.ChapterChanged,
                          [this](const Chapter* previous, const Chapter* current) { OnChapterChanged(previous, current); });
}

void AppMetricaAnalyticsMediator::OnChapterInitialized(const Chapter* chapter) {
  if (chapter) ReportStart(*chapter);
}

void AppMetricaAnalyticsMediator::OnChapterChanged(const Chapter* previous, const Chapter* current) {
  // Going from A to B sends the finish of A, then the start of B. With the same chapter on both
  // sides only a start is sent, and with no current chapter only a finish.
  if (previous && previous != current) ReportFinish(*previous, current);
  if (current) ReportStart(*current);
}

void AppMetricaAnalyticsMediator::ReportStart(const Chapter& chapter) {
  services_->appMetrica->ReportEvent(
      "level_start", ChapterParameters(GameSettings::InstanceOrThrow(), chapter, injector().Find<IChapterPlayStats>()));
  services_->appMetrica->SendEventsBuffer();
}

void AppMetricaAnalyticsMediator::ReportFinish(const Chapter& chapter, const Chapter* next) {
  services_->appMetrica->ReportEvent(
      "level_finish", ChapterFinishParameters(GameSettings::InstanceOrThrow(), chapter, next,
                                              injector().Find<IChapterPlayStats>(), ChapterProgressRule::ByNextChapter));
  services_->appMetrica->SendEventsBuffer();
}

}  // namespace orvo
