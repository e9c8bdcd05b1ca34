#include "framework/event_types.h"

#include <type_traits>

namespace orvo {

namespace {

template <class E>
std::string Numbered(E value) {
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

}  // namespace

std::string SceneTypeName(SceneType type) {
  switch (type) {
    case SceneType::MainMenu: return "MainMenu";
    case SceneType::Regular: return "Regular";
    case SceneType::Zoom: return "Zoom";
    case SceneType::InnerZoom: return "InnerZoom";
    case SceneType::InventoryZoom: return "InventoryZoom";
    case SceneType::PauseScreen: return "PauseScreen";
    case SceneType::Pager: return "Pager";
    case SceneType::Cutscene: return "Cutscene";
    case SceneType::Unknown: return "Unknown";
    case SceneType::BackgroundInteractables: return "BackgroundInteractables";
    case SceneType::Loader: return "Loader";
    case SceneType::Persistent: return "Persistent";
    case SceneType::TermsAndPrivacy: return "TermsAndPrivacy";
  }
  return Numbered(type);
}

std::string ChangeComparerName(ChangeComparer comparer) {
  switch (comparer) {
    case ChangeComparer::DoesntMatter: return "DoesntMatter";
    case ChangeComparer::Increased: return "Increased";
    case ChangeComparer::Decreased: return "Decreased";
  }
  return Numbered(comparer);
}

std::string StartGameOptionName(StartGameOption option) {
  switch (option) {
    case StartGameOption::StartNewGame: return "StartNewGame";
    case StartGameOption::Load: return "Load";
    case StartGameOption::ResetAtChapter: return "ResetAtChapter";
  }
  return Numbered(option);
}

std::string LinkTypeName(LinkType type) {
  switch (type) {
    case LinkType::NotSpecified: return "NotSpecified";
    case LinkType::Crosspromo: return "Crosspromo";
  }
  return Numbered(type);
}

std::string OrvoGamesSeriesName(OrvoGamesSeries series) {
  switch (series) {
    case OrvoGamesSeries::Marrowlight: return "Marrowlight";
    case OrvoGamesSeries::Quillfen: return "Quillfen";
    case OrvoGamesSeries::Ashwick: return "Ashwick";
    case OrvoGamesSeries::Dunmere: return "Dunmere";
  }
  return Numbered(series);
}

std::string UIActionTypeName(UIActionType type) {
  switch (type) {
    case UIActionType::StartController: return "StartController";
    case UIActionType::OpenScene: return "OpenScene";
  }
  return Numbered(type);
}

std::string AnalyticsEventTypeName(AnalyticsEventType type) {
  switch (type) {
    case AnalyticsEventType::TutorialScreenView: return "TutorialScreenView";
    case AnalyticsEventType::TutorialBegin: return "TutorialBegin";
    case AnalyticsEventType::TutorialCompleted: return "TutorialCompleted";
    case AnalyticsEventType::TutorialSkipped: return "TutorialSkipped";
    case AnalyticsEventType::TermsAndPrivacyAccepted: return "TermsAndPrivacyAccepted";
  }
  return Numbered(type);
}

std::string SurveyDataTypeName(SurveyDataType type) {
  switch (type) {
    case SurveyDataType::UserProperty: return "UserProperty";
    case SurveyDataType::AnalyticsEvent: return "AnalyticsEvent";
  }
  return Numbered(type);
}

std::string AsyncOperationStatusName(AsyncOperationStatus status) {
  switch (status) {
    case AsyncOperationStatus::None: return "None";
    case AsyncOperationStatus::Succeeded: return "Succeeded";
    case AsyncOperationStatus::Failed: return "Failed";
  }
  return Numbered(status);
}

}  // namespace orvo
