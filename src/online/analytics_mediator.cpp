/*
 * Turns game happenings into analytics calls. Inject fetches the services, then OnRegister
 * subscribes to two sources, the GameEvents hub and the dispatcher's keys, and builds the chain. A
 * handler shapes what it receives into an event name and parameters and passes them to a
 * SendCustomEvent overload, which asks ShouldLog before calling the chain. Screen views and user
 * properties skip that question. Sending goes through analytics_ unchecked, so no event may be
 * sent before OnRegister has finished.
 */
#include "online/analytics_mediator.h"

#include <exception>
#include <limits>
#include <typeinfo>

#include "framework/event_data.h"
#include "framework/framework_events.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "online/analytics_chain.h"
#include "online/analytics_forwarders.h"
#include "online/chapter_analytics.h"
#include "online/online_services.h"
#include "platform/mediation/injector.h"
#include "platform/mediation/type_name.h"
#include "platform/online/remote_config.h"
#include "services/string_extensions.h"
#include "services/utf8_text.h"

namespace orvo {

namespace {

using Priority = AnalyticsMediator::LogPriority;

// Kinds reported as "Zoom opened" and "Zoom closed" events. A kind that is neither here nor in
// IsMainKind is not reported at all, so a new SceneType stays silent until it is added to one of
// the two.
bool IsZoomKind(SceneType type) {
  return type == SceneType::Zoom || type == SceneType::InnerZoom || type == SceneType::InventoryZoom;
}

// Kinds reported as a screen view on opening and a "Scene closed" event on closing.
bool IsMainKind(SceneType type) {
  return type == SceneType::MainMenu || type == SceneType::Regular || type == SceneType::Cutscene;
}

// The texts of the analytics reaction's events; none for the numbers it does not use.
const char* AnalyticsEventText(AnalyticsEventType type) {
  // A number without a case falls through to the null below, which the AddToAnalytics handler
  // takes as the sign to send nothing.
  switch (type) {
    case AnalyticsEventType::TutorialScreenView: return "Tutorial screen shown";
    case AnalyticsEventType::TutorialBegin: return "Tutorial begin";
    case AnalyticsEventType::TutorialCompleted: return "Tutorial complete";
    case AnalyticsEventType::TutorialSkipped: return "Tutorial skip";
    case AnalyticsEventType::TermsAndPrivacyAccepted: return "Terms and privacy accepted";
  }
  return nullptr;
}

// The payload when it is a P; null for none or one of another kind, which is then reported with
// empty values.
template <class P>
const P* PayloadOf(const std::any* payload) {
  // The pointer form of any_cast answers a type mismatch with null instead of throwing. The result
  // points into the payload, so it is good only while the payload lives.
  return payload ? std::any_cast<P>(payload) : nullptr;
}

struct ExceptionValues {
  std::string message;
  std::string source;
};

// An exception_ptr cannot be looked into directly; rethrowing and catching is how the message and
// type are reached. Null gives empty values.
ExceptionValues ValuesOf(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    // what() is copied into a string here, so the text no longer depends on the exception object.
    // typeid on the reference gives the thrown class, not std::exception, and that class name
    // without namespaces serves as the source.
    return {e.what(), mediation::WithoutNamespaces(mediation::Demangle(typeid(e).name()))};
  } catch (...) {
    // Something thrown that is not a std::exception has no message to read, so it is still
    // reported, with empty values.
    return {};
  }
}

}  // namespace

// Must run before OnRegister, which reads services_ without a check.
void AnalyticsMediator::Inject(mediation::Injector& injector) { services_ = injector.GetShared<OnlineServices>(); }

void AnalyticsMediator::OnRegister() {
  GameEvents& events = GameEvents::current();
  subscriptions.Subscribe(events.InventoryUpdated, [this](const std::vector<std::string>& items) {
    // Slots are numbered from 1: the items "lamp" and "rope" set inventory_1 to "lamp" and
    // inventory_2 to "rope". These are user properties, so the detail level does not hold them
    // back.
    for (std::size_t i = 0; i < items.size(); ++i) SetUserProperty("inventory_" + std::to_string(i + 1), items[i]);
  });
  subscriptions.Subscribe(events.AfterSceneOpen,
                          [this](const std::string& path, SceneType type) { OnSceneOpened(path, type); });
  subscriptions.Subscribe(events.AfterSceneClosed,
                          [this](const std::string& path, SceneType type) { OnSceneClosed(path, type); });
  subscriptions.Subscribe(events.InventoryItemAdded,
                          [this](const std::string& itemId) { SendCustomEvent(Priority::Crucial, "Pickup " + itemId, itemId); });
  subscriptions.Subscribe(events.InventoryItemRemoved,
                          [this](const std::string& itemId) { SendCustomEvent(Priority::Crucial, "Drop " + itemId, itemId); });
  subscriptions.Subscribe(events.ItemUsedOnInteractableIcon, [this](const std::string& itemId, const std::string& name) {
    // With four arguments the third is the parameter's key and the fourth its value: using "key"
    // on "door" sends "Use key on icon door" with the parameter "key" -> "door". The pickup and
    // drop handlers above pass three, so there the item becomes the value under "data".
    SendCustomEvent(Priority::Crucial, "Use " + itemId + " on icon " + name, itemId, name);
  });
  subscriptions.Subscribe(events.ItemUsedOnInventoryItem, [this](const std::string& selected, const std::string& usedOn) {
    SendCustomEvent(Priority::Crucial, "Use " + selected + " on item " + usedOn, selected, "Used on item: " + usedOn);
  });
  subscriptions.Subscribe(events.ZoomPuzzleHasBeenResolved, [this](const std::string& sceneName, const std::string& details) {
    SendCustomEvent(Priority::Crucial, "Zoom resolved `" + sceneName + "`", sceneName, details);
  });
  subscriptions.Subscribe(events.AddToAnalytics,
                          [this](AnalyticsEventType type, const std::string&, const std::string& description) {
                            // The middle argument of the event is not used; the description goes
                            // out under "data", or is left out when blank.
                            if (const char* text = AnalyticsEventText(type))
                              SendCustomEvent(Priority::Crucial, text, description);
                          });
  subscriptions.Subscribe(events.ChapterInitialized, [this](const Chapter* chapter) { OnChapterInitialized(chapter); });
  subscriptions.Subscribe(events.ChapterChanged,
                          [this](const Chapter* previous, const Chapter* current) { OnChapterChanged(previous, current); });
  subscriptions.Subscribe(events.AddSurveyAnswerToAnalytics,
                          [this](const std::string& key, const std::string& value, SurveyDataType type) {
                            // An answer goes out either as an event, which needs a detail level of
                            // at least 10, or as a user property, which needs none. An answer of
                            // another type is ignored.
                            if (type == SurveyDataType::AnalyticsEvent)
                              SendCustomEvent(Priority::Info, "Survey question answered: " + key, key, value);
                            else if (type == SurveyDataType::UserProperty)
                              SetUserProperty(key, value);
                          });
  subscriptions.Subscribe(events.ConversationStarted, [this](const std::string& description) {
    SendCustomEvent(Priority::Debug, "Conversation started `" + description + "`", "conversation started", description);
  });
  subscriptions.Subscribe(events.ConversationFinished, [this](const std::string& description) {
    SendCustomEvent(Priority::Debug, "Conversation finished `" + description + "`", "conversation finished", description);
  });
  subscriptions.Subscribe(events.UserClickedLink, [this](const std::string& context, const std::string& url) {
    SendCustomEvent(Priority::Crucial, "Link opened " + context, {{"context", context}, {"url", url}});
  });
  ListenToDispatcher();

  // The chain wants to own its sink, while the stream is shared and has to outlive it, so a
  // SharedAnalytics stands between them. Without a stream the pointer stays null and the chain is
  // built without that sink; wrapping a null stream would throw.
  std::unique_ptr<IAnalytics> stream;
  if (services_->stream) stream = std::make_unique<SharedAnalytics>(services_->stream);
  analytics_ = BuildAnalyticsChain(services_->Analytics(), std::move(stream));
}

void AnalyticsMediator::ListenToDispatcher() {
  mediation::Dispatcher& keys = dispatcher();
  // These handlers also run when the key comes with no payload or one of another type. PayloadOf
  // then gives null and the event is still sent, with empty values, so that the occurrence is
  // counted.
  subscriptions.ListenAnyPayload(keys, FrameworkEvents::CORRUPTED_SAVE_GAME_OCCURED, [this](const std::any* payload) {
    const auto* data = PayloadOf<CorruptedSaveGameOccuredEventData>(payload);
    SendCustomEvent(Priority::Crucial, "Corrupted save game occured", "file contents", data ? data->fileContents : "");
  });
  subscriptions.ListenAnyPayload(keys, FrameworkEvents::USER_WANTS_TO_START_GAME, [this](const std::any* payload) {
    const auto* data = PayloadOf<UserWantsToStartGameEventData>(payload);
    SendCustomEvent(Priority::Crucial, "Start game", "action", data ? StartGameOptionName(data->GetAction()) : "");
  });
  subscriptions.ListenAnyPayload(keys, FrameworkEvents::USER_OPENED_HINT, [this](const std::any* payload) {
    const auto* data = PayloadOf<UserOpenedHintEventData>(payload);
    const std::string name = data ? data->hintName : "";
    SendCustomEvent(Priority::Crucial, "Hint opened `" + name + "`", "hintId", name);
  });
  subscriptions.ListenAnyPayload(keys, FrameworkEvents::USER_OPENED_LINK, [this](const std::any* payload) {
    const auto* data = PayloadOf<UserOpenedLinkEventData>(payload);
    SendCustomEvent(Priority::Crucial, "Link opened", "context", data ? data->context : "");
    // A cross-promotion link sends two events, the general one above and this one naming the
    // target game. Without a readable payload the link type is unknown, so only the general one
    // goes out.
    if (data && data->type == LinkType::Crosspromo)
      SendCustomEvent(Priority::Crucial, "Crosspromo link opened", "target", OrvoGamesSeriesName(data->targetGame));
  });
  subscriptions.ListenAnyPayload(keys, FrameworkEvents::HANDLED_EXCEPTION_OCCURED, [this](const std::any* payload) {
    const auto* data = PayloadOf<HandledExceptionOccuredEventData>(payload);
    const ExceptionValues error = data ? ValuesOf(data->exc) : ExceptionValues{};
    // A C++ exception carries no stack trace and no help link; they go as empty values.
    SendCustomEvent(Priority::Crucial, "Handled exception: " + error.message,
                    {{"stackTrace", ""}, {"message", error.message}, {"source", error.source}, {"helpLink", ""}});
  });
  subscriptions.ListenAnyPayload(keys, FrameworkEvents::POPUP_OPENED, [this](const std::any* payload) {
    const auto* data = PayloadOf<PopupOpenedEventData>(payload);
    // Without a readable payload the name ends in an empty pair of backquotes. Opening is Crucial
    // while closing, below, is Debug, so at a detail level of 10 only the opening is sent.
    SendCustomEvent(Priority::Crucial, "Popup opened `" + (data ? data->title : "") + "`");
  });
  subscriptions.ListenAnyPayload(keys, FrameworkEvents::POPUP_CLOSED, [this](const std::any* payload) {
    const auto* data = PayloadOf<PopupClosedEventData>(payload);
    SendCustomEvent(Priority::Debug, "Popup closed `" + (data ? data->title : "") + "`");
  });
}

void AnalyticsMediator::OnSceneOpened(const std::string& scenePath, SceneType sceneType) {
  const std::string name = StringExtensions::GetFileName(scenePath);
  if (IsZoomKind(sceneType)) {
    SendCustomEvent(Priority::Crucial, "Zoom opened " + name, name);
  } else if (IsMainKind(sceneType)) {
    // Screen views are what the services count sessions by, so every detail level keeps them.
    analytics_->ScreenView(name, sceneType);
  }
}

void AnalyticsMediator::OnSceneClosed(const std::string& scenePath, SceneType sceneType) {
  const std::string name = StringExtensions::GetFileName(scenePath);
  if (IsZoomKind(sceneType)) {
    SendCustomEvent(Priority::Crucial, "Zoom closed " + name, name);
  } else if (IsMainKind(sceneType)) {
    // Unlike the screen view sent on opening, this is an ordinary event and obeys the detail
    // level.
    SendCustomEvent(Priority::Crucial, "Scene closed " + name, {{"screen", name}, {"screenType", SceneTypeName(sceneType)}});
  }
}

void AnalyticsMediator::OnChapterInitialized(const Chapter* chapter) {
  if (chapter) SendChapterStart(*chapter);
}

// Moving from chapter A to B sends chapter_finished for A, then chapter_start for B. With no
// previous chapter, or the same one again, only the start is sent; with no current one, only the
// finish, whose next chapter is null.
void AnalyticsMediator::OnChapterChanged(const Chapter* previous, const Chapter* current) {
  if (previous && previous != current) SendChapterFinished(*previous, current);
  if (current) SendChapterStart(*current);
}

// The parameters are built before the detail level is asked, so missing settings throw even when
// the event would be filtered out. The play statistics are looked up on each send, not held.
void AnalyticsMediator::SendChapterStart(const Chapter& chapter) {
  const GameSettings& settings = GameSettings::InstanceOrThrow();
  SendCustomEvent(Priority::Crucial, "chapter_start",
                  ChapterParameters(settings, chapter, injector().Find<IChapterPlayStats>()));
}

// The finished chapter is reported under the Complete progress rule; `next` may be null when no
// chapter follows.
void AnalyticsMediator::SendChapterFinished(const Chapter& chapter, const Chapter* next) {
  const GameSettings& settings = GameSettings::InstanceOrThrow();
  SendCustomEvent(Priority::Crucial, "chapter_finished",
                  ChapterFinishParameters(settings, chapter, next, injector().Find<IChapterPlayStats>(),
                                          ChapterProgressRule::Complete));
}

// Here `data` is the key, so it is tested for being empty; an empty `paramData` is still sent as
// the value.
void AnalyticsMediator::SendCustomEvent(LogPriority priority, const std::string& nameArg, const std::string& data,
                                        const std::string& paramData) {
  if (!ShouldLog(priority)) return;
  AnalyticsParameters parameters;
  if (!data.empty()) parameters.Set(data, paramData);
  analytics_->LogEvent(nameArg, parameters);
}

void AnalyticsMediator::SendCustomEvent(LogPriority priority, const std::string& nameArg) {
  if (ShouldLog(priority)) analytics_->LogEvent(nameArg, {});
}

void AnalyticsMediator::SendCustomEvent(LogPriority priority, const std::string& eventName,
                                        const AnalyticsParameters& parameters) {
  if (ShouldLog(priority)) analytics_->LogEvent(eventName, parameters);
}

// Here `data` is the value under a fixed key, so text of nothing but whitespace is left out too. A
// three-argument call with a string lands here, one with a parameter list in the overload above.
void AnalyticsMediator::SendCustomEvent(LogPriority priority, const std::string& nameArg, const std::string& data) {
  if (!ShouldLog(priority)) return;
  AnalyticsParameters parameters;
  if (!utf8text::IsBlank(data)) parameters.Set("data", data);
  analytics_->LogEvent(nameArg, parameters);
}

void AnalyticsMediator::SetUserProperty(const std::string& key, const std::string& value) {
  analytics_->SetUserProperty(key, value);
}

// Reads the setting on each call, so a change counts from the next event. At 10, Crucial and Info
// pass and Debug does not; at -1 no event passes. Without a configuration or a value the largest
// 32-bit number stands in, which lets all three through.
bool AnalyticsMediator::ShouldLog(LogPriority logPriority) const {
  const online::RemoteConfig* remote = online::RemoteConfig::Current();
  const std::int64_t granularity = remote ? remote->GetInt(std::string(LOG_GRANULARITY), std::numeric_limits<std::int32_t>::max())
                                          : std::numeric_limits<std::int32_t>::max();
  switch (logPriority) {
    case LogPriority::Crucial: return granularity >= 0;
    case LogPriority::Info: return granularity >= 10;
    case LogPriority::Debug: return granularity >= 20;
  }
  // Reached only by a number outside the enum, which is not sent.
  return false;
}

}  // namespace orvo
