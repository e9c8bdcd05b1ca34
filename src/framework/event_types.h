#pragma once
// Enumerations that travel through the event hub and the dispatcher payloads by value. They belong
// to the subsystems that define their meaning; they live here so that the hub, which everything
// else builds on, can carry them without depending upward. Their numbers are stored in authored
// content and save data, so they are fixed.
//
// Each has a name function giving the text form the game prints; a value without a name prints as
// its number, so a record from newer content still logs something readable.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "content/enum_names.h"

namespace orvo::content {
class FieldReader;
}  // namespace orvo::content

namespace orvo {

// The kind of a scene, which decides how the scene controller opens, draws and closes it.
enum class SceneType : std::int32_t {
  MainMenu = 0,
  Regular = 1,
  Zoom = 2,
  InnerZoom = 3,
  InventoryZoom = 4,
  PauseScreen = 5,
  Pager = 6,
  Cutscene = 7,
  Unknown = 8,
  BackgroundInteractables = 9,
  Loader = 10,
  Persistent = 11,
  TermsAndPrivacy = 12,
};
std::string SceneTypeName(SceneType type);
std::span<const content::EnumName<SceneType>> SceneTypeNames();
// Reads a SceneType field by name or number; for every record and component that stores one.
void ReadSceneType(content::FieldReader& reader, std::string_view name, SceneType& field);

// The kind of change a collision list announces.
enum class ChangeComparer : std::int32_t {
  DoesntMatter = 0,
  Increased = 1,
  Decreased = 2,
};
std::string ChangeComparerName(ChangeComparer comparer);
std::span<const content::EnumName<ChangeComparer>> ChangeComparerNames();

// What the player asked for on the start screen or in chapter select.
enum class StartGameOption : std::int32_t {
  StartNewGame = 0,
  Load = 1,
  ResetAtChapter = 2,
};
std::string StartGameOptionName(StartGameOption option);
std::span<const content::EnumName<StartGameOption>> StartGameOptionNames();

// The kind of an opened outside link.
enum class LinkType : std::int32_t {
  NotSpecified = 0,
  Crosspromo = 1,
};
std::string LinkTypeName(LinkType type);
std::span<const content::EnumName<LinkType>> LinkTypeNames();

// The games of the maker's series.
enum class OrvoGamesSeries : std::int32_t {
  Marrowlight = 0,
  Quillfen = 1,
  Ashwick = 2,
  Dunmere = 3,
};
std::string OrvoGamesSeriesName(OrvoGamesSeries series);
std::span<const content::EnumName<OrvoGamesSeries>> OrvoGamesSeriesNames();

// What pressing a UI action button does.
enum class UIActionType : std::int32_t {
  StartController = 0,
  OpenScene = 1,
};
std::string UIActionTypeName(UIActionType type);
std::span<const content::EnumName<UIActionType>> UIActionTypeNames();

// The analytics events an authored analytics reaction may report. Only these numbers are in use;
// the lower ones are reserved, and an event of another number is not sent.
enum class AnalyticsEventType : std::int32_t {
  TutorialScreenView = 3,
  TutorialBegin = 4,
  TutorialCompleted = 5,
  TutorialSkipped = 6,
  TermsAndPrivacyAccepted = 7,
};
std::string AnalyticsEventTypeName(AnalyticsEventType type);
std::span<const content::EnumName<AnalyticsEventType>> AnalyticsEventTypeNames();

// How analytics records a survey answer.
enum class SurveyDataType : std::int32_t {
  UserProperty = 0,
  AnalyticsEvent = 1,
};
std::string SurveyDataTypeName(SurveyDataType type);
std::span<const content::EnumName<SurveyDataType>> SurveyDataTypeNames();

// The state of a scene-bundle download.
enum class AsyncOperationStatus : std::int32_t {
  None = 0,
  Succeeded = 1,
  Failed = 2,
};
std::string AsyncOperationStatusName(AsyncOperationStatus status);
std::span<const content::EnumName<AsyncOperationStatus>> AsyncOperationStatusNames();

}  // namespace orvo
