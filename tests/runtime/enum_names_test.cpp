// Every enumeration with a name table, from every layer: its names read back as their values and
// its values print as their names, by name or by number, and a number the table lacks prints as
// itself. The table is the content format, so this is what content may write.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "audio/audio_source_controller_view.h"
#include "content/enum_names.h"
#include "framework/event_types.h"
#include "interaction/conditions.h"
#include "interaction/ease_type.h"
#include "interaction/operation_type.h"
#include "interaction/tween_names.h"
#include "reactions/transform_reactions.h"
#include "reactions/popup_reaction.h"
#include "player/aspect_ratio_adaptation.h"
#include "player/player_action.h"

namespace orvo {
namespace {

// Takes one table through both directions: each entry is printed from its value and read back from
// its name and its number, then a number outside the table is tried. Callers spell out E because
// it can't be deduced from a plain function or from `{}` passed as `nameOf`; with E given, both
// convert to std::function. An empty `nameOf` means the enumeration has no name function to
// compare with the table.
template <class E>
void ExpectRoundTrip(std::span<const content::EnumName<E>> names, const std::function<std::string(E)>& nameOf) {
  using Number = std::underlying_type_t<E>;
  // An empty table would skip the loop and pass unchecked, and names.front() below needs at least
  // one entry.
  ASSERT_FALSE(names.empty());
  std::set<std::string_view> seenNames;
  std::set<Number> seenNumbers;
  // Starts at 0, so a table holding only negative values would still get 1 as its unnamed number.
  Number largest = 0;
  for (const content::EnumName<E>& entry : names) {
    SCOPED_TRACE(std::string(entry.name));
    const auto number = static_cast<Number>(entry.value);
    // insert() reports false in `second` when the key is already in the set, which is how a repeat
    // shows up.
    EXPECT_TRUE(seenNames.insert(entry.name).second) << "a name twice";
    // Two names on one number could not both round trip, since printing that number gives a single
    // text.
    EXPECT_TRUE(seenNumbers.insert(number).second) << "a value twice";
    largest = std::max(largest, number);
    EXPECT_EQ(content::EnumText(names, entry.value), entry.name);
    // Calling an empty std::function throws, so the comparison is made only when a name function
    // was passed.
    if (nameOf) {
      EXPECT_EQ(nameOf(entry.value), entry.name);
    }
    // An entry X with value 3 is read once from "X" and once from "3", and both must give the same
    // value.
    for (const std::string& text : {std::string(entry.name), std::to_string(number)}) {
      // Fresh for each text, so a result left by the name can't stand in for the number's. For an
      // entry of value 0 it already matches, and only the returned true shows that the parse
      // worked.
      E read{};
      ASSERT_TRUE(content::ParseEnumText(names, text, read)) << text;
      EXPECT_EQ(read, entry.value) << text;
    }
  }
  // One past the largest value is sure to be missing from the table, gaps or not: values 0, 1 and
  // 4 give 5, which must print as "5". The largest value has to leave room for this in the
  // underlying type.
  const auto unnamed = static_cast<E>(largest + 1);
  EXPECT_EQ(content::EnumText(names, unnamed), std::to_string(largest + 1));
  // Printing accepts an unnamed number but parsing rejects it, as it does an unknown name.
  // Starting from a real entry's value lets the last check show that neither failed parse wrote to
  // its output.
  E untouched = names.front().value;
  EXPECT_FALSE(content::ParseEnumText(names, std::to_string(largest + 1), untouched));
  EXPECT_FALSE(content::ParseEnumText(names, "NoSuchName", untouched));
  EXPECT_EQ(untouched, names.front().value);
}

TEST(EnumNames, EveryTableRoundTrips) {
  // std::function<void()> hides the enumeration type, so checks for unrelated enumerations fit in
  // one array.
  struct Case {
    const char* enumeration;
    std::function<void()> check;
  };
  // The rows are written by hand, so a new name table is tested only once it has a row here. Rows
  // ending in `{}` check the table alone.
  const Case cases[] = {
      {"SceneType", [] { ExpectRoundTrip<SceneType>(SceneTypeNames(), SceneTypeName); }},
      {"AudioSourceType", [] { ExpectRoundTrip<AudioSourceType>(AudioSourceTypeNames(), AudioSourceTypeName); }},
      {"ChangeComparer", [] { ExpectRoundTrip<ChangeComparer>(ChangeComparerNames(), ChangeComparerName); }},
      {"StartGameOption", [] { ExpectRoundTrip<StartGameOption>(StartGameOptionNames(), StartGameOptionName); }},
      {"LinkType", [] { ExpectRoundTrip<LinkType>(LinkTypeNames(), LinkTypeName); }},
      {"OrvoGamesSeries", [] { ExpectRoundTrip<OrvoGamesSeries>(OrvoGamesSeriesNames(), OrvoGamesSeriesName); }},
      {"UIActionType", [] { ExpectRoundTrip<UIActionType>(UIActionTypeNames(), UIActionTypeName); }},
      {"AnalyticsEventType",
       [] { ExpectRoundTrip<AnalyticsEventType>(AnalyticsEventTypeNames(), AnalyticsEventTypeName); }},
      {"SurveyDataType", [] { ExpectRoundTrip<SurveyDataType>(SurveyDataTypeNames(), SurveyDataTypeName); }},
      {"AsyncOperationStatus",
       [] { ExpectRoundTrip<AsyncOperationStatus>(AsyncOperationStatusNames(), AsyncOperationStatusName); }},
      {"OperationType", [] { ExpectRoundTrip<OperationType>(OperationTypeNames(), OperationTypeName); }},
      {"InteractionIcon", [] { ExpectRoundTrip<InteractionIcon>(InteractionIconNames(), InteractionIconName); }},
      {"BoolEnum", [] { ExpectRoundTrip<BoolEnum>(BoolEnumNames(), BoolEnumName); }},
      {"EqualityComparer", [] { ExpectRoundTrip<EqualityComparer>(EqualityComparerNames(), EqualityComparerName); }},
      {"ControllerCheckType",
       [] { ExpectRoundTrip<ControllerCondition::ControllerCheckType>(ControllerCheckTypeNames(), {}); }},
      {"TimeSyncState", [] { ExpectRoundTrip<TimeSynchronizedCondition::TimeSyncState>(TimeSyncStateNames(), {}); }},
      {"EaseType", [] { ExpectRoundTrip<EaseType>(EaseTypeNames(), EaseTypeName); }},
      {"tween::Ease", [] { ExpectRoundTrip<tween::Ease>(TweenEaseNames(), TweenEaseName); }},
      {"tween::LoopType", [] { ExpectRoundTrip<tween::LoopType>(LoopTypeNames(), LoopTypeName); }},
      {"tween::PathType", [] { ExpectRoundTrip<tween::PathType>(PathTypeNames(), PathTypeName); }},
      {"WhatToSwap", [] { ExpectRoundTrip<WhatToSwap>(WhatToSwapNames(), {}); }},
      {"PositionSwapType", [] { ExpectRoundTrip<PositionSwapType>(PositionSwapTypeNames(), {}); }},
      {"AxisMoveMode", [] { ExpectRoundTrip<AxisMoveMode>(AxisMoveModeNames(), {}); }},
      {"PositionToggleType", [] { ExpectRoundTrip<PositionToggleType>(PositionToggleTypeNames(), {}); }},
      {"PathMode", [] { ExpectRoundTrip<PathMode>(PathModeNames(), {}); }},
      {"ShakeAction", [] { ExpectRoundTrip<ShakeAction>(ShakeActionNames(), {}); }},
      {"PopupType", [] { ExpectRoundTrip<PopupType>(PopupTypeNames(), {}); }},
      {"PlayerAction", [] { ExpectRoundTrip<PlayerAction>(PlayerActionNames(), PlayerActionName); }},
      {"DeviceType", [] { ExpectRoundTrip<AspectRatioAdaptation::DeviceType>(DeviceTypeNames(), {}); }},
  };
  // A failed ASSERT in the helper returns from the helper only, so the remaining tables still run,
  // and the trace tells which enumeration a failure belongs to.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enumeration);
    c.check();
  }
}

}  // namespace
}  // namespace orvo
