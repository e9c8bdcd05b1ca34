#pragma once
// Reports what happens in the game to analytics: scenes and close-ups opened and closed, items
// picked up, dropped and used, hints, conversations, chapters started and finished, links,
// popups, handled errors, survey answers, game starts and corrupted saves, as events and user
// properties sent through the sink chain it builds when it registers. A remote setting decides how
// detailed the stream is.
//
// AnalyticsView marks where the reporting lives (the game's root or its persistent scene); it has
// no fields. Both the hub's events and the dispatcher's keys it hears are taken back with it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "online/analytics.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class Chapter;
class IChapterPlayStats;
struct OnlineServices;

class AnalyticsView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "AnalyticsView"; }

 protected:
  bool WantsUpdate() const override { return false; }
};

class AnalyticsMediator : public mediation::MediatorOf<AnalyticsView> {
 public:
  enum class LogPriority { Crucial = 0, Info = 1, Debug = 2 };

  // The remote whole-number setting that says how detailed the stream is: an event is sent while
  // it is at least 0 (Crucial), 10 (Info) or 20 (Debug). Absent, everything is sent.
  static constexpr std::string_view LOG_GRANULARITY = "logGranularity_0MostImportant_20Debug";

  // The outside services; the chapters' play statistics when the game has them.
  void Inject(mediation::Injector& injector) override;
  // Subscribes to everything it reports, then builds the sink chain.
  void OnRegister() override;

  // No parameters when `data` is empty, otherwise the one parameter `data` -> `paramData`.
  void SendCustomEvent(LogPriority priority, const std::string& nameArg, const std::string& data,
                       const std::string& paramData);
  void SendCustomEvent(LogPriority priority, const std::string& nameArg);
  void SendCustomEvent(LogPriority priority, const std::string& eventName, const AnalyticsParameters& parameters);
  // The one parameter "data" -> `data` when `data` is not blank, none otherwise.
  void SendCustomEvent(LogPriority priority, const std::string& nameArg, const std::string& data);
  // Not filtered by the detail level.
  void SetUserProperty(const std::string& key, const std::string& value);

  bool ShouldLog(LogPriority logPriority) const;

  // The head of the chain; there once registered.
  IAnalytics& analytics() const { return *analytics_; }

 private:
  void OnSceneOpened(const std::string& scenePath, SceneType sceneType);
  void OnSceneClosed(const std::string& scenePath, SceneType sceneType);
  void OnChapterInitialized(const Chapter* chapter);
  void OnChapterChanged(const Chapter* previous, const Chapter* current);
  void SendChapterStart(const Chapter& chapter);
  void SendChapterFinished(const Chapter& chapter, const Chapter* next);
  void ListenToDispatcher();

  std::shared_ptr<OnlineServices> services_;
  std::unique_ptr<IAnalytics> analytics_;
};

}  // namespace orvo
