/*
 * Checks how three analytics sinks turn LogEvent, SetUserProperty and ScreenView into calls on the
 * service behind them. Each test gives a wrapper a recording double, keeps its own shared pointer
 * to it, and compares the whole list of recorded calls, so a missing, extra or reordered call
 * fails. The sinks differ in how they treat booleans, user properties and screen views, and the
 * expected lists spell those differences out.
 */
#include "online/analytics_service_wrappers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/online/amplitude.h"
#include "platform/online/engine_analytics.h"
#include "platform/online/firebase_analytics.h"

namespace orvo {
namespace {

using online::OutsideCall;
using online::Parameters;
using Calls = std::vector<OutsideCall>;

TEST(FirebaseWrapper, NumbersGoAsTypedParametersAndEverythingElseAsText) {
  auto firebase = std::make_shared<online::RecordingFirebaseAnalytics>();
  FirebaseWrapper sink(firebase);
  sink.LogEvent("chapter_finished", {{"level_number", std::int64_t{3}},
                                     {"progress", 99.5},
                                     {"level_random", false},
                                     {"level_name", "Chapter3"}});
  sink.SetUserProperty("inventory_1", "key");
  sink.ScreenView("Hall", SceneType::Regular);
  // An expected entry holds the operation, its own arguments, then the event parameters; a user
  // property has none, hence its empty last braces. The boolean arrives as the text "false", while
  // 3 and 99.5 keep their types.
  EXPECT_EQ(firebase->calls(),
            (Calls{
                {"LogEvent",
                 {{"name", "chapter_finished"}},
                 {{"level_number", std::int64_t{3}}, {"progress", 99.5}, {"level_random", "false"}, {"level_name", "Chapter3"}}},
                {"SetUserProperty", {{"name", "inventory_1"}, {"property", "key"}}, {}},
                {"LogEvent", {{"name", "screen_view"}}, {{"screen_name", "Hall"}, {"screen_class", "Regular"}}},
            }));
}

// The scene name appears twice in a screen view: in the event name, "Scene opened Hall", and in
// the screen parameter.
TEST(AmplitudeWrapper, PassesCallsOnAndReportsAScreenViewAsASceneOpenedEvent) {
  auto amplitude = std::make_shared<online::RecordingAmplitude>();
  AmplitudeWrapper sink(amplitude);
  sink.LogEvent("Pickup_key", {{"data", "key"}, {"count", std::int64_t{1}}});
  sink.SetUserProperty("inventory_1", "key");
  sink.ScreenView("Hall", SceneType::Cutscene);
  EXPECT_EQ(amplitude->calls(),
            (Calls{
                {"LogEvent", {{"name", "Pickup_key"}}, {{"data", "key"}, {"count", std::int64_t{1}}}},
                {"SetUserProperty", {{"key", "inventory_1"}, {"value", "key"}}, {}},
                {"LogEvent", {{"name", "Scene opened Hall"}}, {{"screen", "Hall"}, {"screenType", "Cutscene"}}},
            }));
}

// Three calls go in and two come out, so the second expected entry is already the screen view.
TEST(EngineAnalyticsWrapper, SendsCustomEventsAndDropsUserProperties) {
  auto engineAnalytics = std::make_shared<online::RecordingEngineAnalytics>();
  EngineAnalyticsWrapper sink(engineAnalytics);
  sink.LogEvent("Drop_key", {{"data", "key"}});
  sink.SetUserProperty("inventory_1", "key");
  sink.ScreenView("Menu", SceneType::MainMenu);
  EXPECT_EQ(engineAnalytics->calls(),
            (Calls{
                {"CustomEvent", {{"name", "Drop_key"}}, {{"data", "key"}}},
                {"CustomEvent", {{"name", "Scene opened Menu"}}, {{"screenName", "Menu"}, {"screenType", "MainMenu"}}},
            }));
}

// The check sits in the constructors, so a missing service shows where the wrapper is built and
// not at the first event.
TEST(AnalyticsServiceWrappers, EachNeedsItsService) {
  EXPECT_THROW(FirebaseWrapper(nullptr), std::invalid_argument);
  EXPECT_THROW(AmplitudeWrapper(nullptr), std::invalid_argument);
  EXPECT_THROW(EngineAnalyticsWrapper(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace orvo
