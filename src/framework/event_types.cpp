/*
 * Gives the event enumerations their text forms. Each has a constant table pairing names with
 * values, a function exposing it as a span, and a name function that passes span and value to
 * content::EnumText. Scene types can also be read back: ReadSceneType hands the reader the same
 * table, so printed and accepted names cannot drift apart. A new enumerator needs a row here
 * besides its declaration, or it prints as a number.
 */
#include "framework/event_types.h"

#include "content/field_reader.h"

namespace orvo {

// Rows pair a name with an explicit value, so their order carries no meaning. These strings are
// also what stored fields are matched against, so respelling one changes which content can be read
// by name.
constexpr content::EnumName<SceneType> kSceneTypeNames[] = {
    {"MainMenu", SceneType::MainMenu},
    {"Regular", SceneType::Regular},
    {"Zoom", SceneType::Zoom},
    {"InnerZoom", SceneType::InnerZoom},
    {"InventoryZoom", SceneType::InventoryZoom},
    {"PauseScreen", SceneType::PauseScreen},
    {"Pager", SceneType::Pager},
    {"Cutscene", SceneType::Cutscene},
    {"Unknown", SceneType::Unknown},
    {"BackgroundInteractables", SceneType::BackgroundInteractables},
    {"Loader", SceneType::Loader},
    {"Persistent", SceneType::Persistent},
    {"TermsAndPrivacy", SceneType::TermsAndPrivacy},
};

// The span views an array that lives as long as the program, so callers may keep it. Its length
// follows the table when rows are added.
std::span<const content::EnumName<SceneType>> SceneTypeNames() { return kSceneTypeNames; }
std::string SceneTypeName(SceneType type) { return content::EnumText(SceneTypeNames(), type); }

void ReadSceneType(content::FieldReader& reader, std::string_view name, SceneType& field) {
  reader.ReadEnum(name, field, SceneTypeNames());
}

// Tables are constant, so each stays inside this file.
constexpr content::EnumName<ChangeComparer> kChangeComparerNames[] = {
    {"DoesntMatter", ChangeComparer::DoesntMatter},
    {"Increased", ChangeComparer::Increased},
    {"Decreased", ChangeComparer::Decreased},
};

std::span<const content::EnumName<ChangeComparer>> ChangeComparerNames() { return kChangeComparerNames; }
std::string ChangeComparerName(ChangeComparer comparer) { return content::EnumText(ChangeComparerNames(), comparer); }

// These names end the text of UserWantsToStartGameEventData: a clear flag of true gives
// StartNewGame even with a chapter set, and so "User wants to start game data: StartNewGame".
constexpr content::EnumName<StartGameOption> kStartGameOptionNames[] = {
    {"StartNewGame", StartGameOption::StartNewGame},
    {"Load", StartGameOption::Load},
    {"ResetAtChapter", StartGameOption::ResetAtChapter},
};

std::span<const content::EnumName<StartGameOption>> StartGameOptionNames() { return kStartGameOptionNames; }
std::string StartGameOptionName(StartGameOption option) { return content::EnumText(StartGameOptionNames(), option); }

constexpr content::EnumName<LinkType> kLinkTypeNames[] = {
    {"NotSpecified", LinkType::NotSpecified},
    {"Crosspromo", LinkType::Crosspromo},
};

std::span<const content::EnumName<LinkType>> LinkTypeNames() { return kLinkTypeNames; }
std::string LinkTypeName(LinkType type) { return content::EnumText(LinkTypeNames(), type); }

// UserOpenedLinkEventData starts out with the first of these as its target, so that name also
// comes out for a link whose target was not set.
constexpr content::EnumName<OrvoGamesSeries> kOrvoGamesSeriesNames[] = {
    {"Marrowlight", OrvoGamesSeries::Marrowlight},
    {"Quillfen", OrvoGamesSeries::Quillfen},
    {"Ashwick", OrvoGamesSeries::Ashwick},
    {"Dunmere", OrvoGamesSeries::Dunmere},
};

std::span<const content::EnumName<OrvoGamesSeries>> OrvoGamesSeriesNames() { return kOrvoGamesSeriesNames; }
std::string OrvoGamesSeriesName(OrvoGamesSeries series) { return content::EnumText(OrvoGamesSeriesNames(), series); }

constexpr content::EnumName<UIActionType> kUIActionTypeNames[] = {
    {"StartController", UIActionType::StartController},
    {"OpenScene", UIActionType::OpenScene},
};

std::span<const content::EnumName<UIActionType>> UIActionTypeNames() { return kUIActionTypeNames; }
std::string UIActionTypeName(UIActionType type) { return content::EnumText(UIActionTypeNames(), type); }

// The values start at 3, so a row's position is not its number: TutorialScreenView is row 0 but
// value 3. A lookup has to compare values, not index the table.
constexpr content::EnumName<AnalyticsEventType> kAnalyticsEventTypeNames[] = {
    {"TutorialScreenView", AnalyticsEventType::TutorialScreenView},
    {"TutorialBegin", AnalyticsEventType::TutorialBegin},
    {"TutorialCompleted", AnalyticsEventType::TutorialCompleted},
    {"TutorialSkipped", AnalyticsEventType::TutorialSkipped},
    {"TermsAndPrivacyAccepted", AnalyticsEventType::TermsAndPrivacyAccepted},
};

std::span<const content::EnumName<AnalyticsEventType>> AnalyticsEventTypeNames() { return kAnalyticsEventTypeNames; }
std::string AnalyticsEventTypeName(AnalyticsEventType type) {
  return content::EnumText(AnalyticsEventTypeNames(), type);
}

constexpr content::EnumName<SurveyDataType> kSurveyDataTypeNames[] = {
    {"UserProperty", SurveyDataType::UserProperty},
    {"AnalyticsEvent", SurveyDataType::AnalyticsEvent},
};

std::span<const content::EnumName<SurveyDataType>> SurveyDataTypeNames() { return kSurveyDataTypeNames; }
std::string SurveyDataTypeName(SurveyDataType type) { return content::EnumText(SurveyDataTypeNames(), type); }

// DownloadingProgressEventData carries this status but leaves it out of its own text, so a log
// line that needs it must call AsyncOperationStatusName.
constexpr content::EnumName<AsyncOperationStatus> kAsyncOperationStatusNames[] = {
    {"None", AsyncOperationStatus::None},
    {"Succeeded", AsyncOperationStatus::Succeeded},
    {"Failed", AsyncOperationStatus::Failed},
};

std::span<const content::EnumName<AsyncOperationStatus>> AsyncOperationStatusNames() {
  return kAsyncOperationStatusNames;
}
std::string AsyncOperationStatusName(AsyncOperationStatus status) {
  return content::EnumText(AsyncOperationStatusNames(), status);
}

}  // namespace orvo
