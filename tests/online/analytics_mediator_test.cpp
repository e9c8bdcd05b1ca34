// What the game reports, from the game's own events: each event of the hub and each dispatcher key
// the analytics mediator hears, raised inside a running game, reaches the play-through's stream as
// the event or user property it stands for, through the whole sink chain.
#include "online/analytics_mediator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/event_data.h"
#include "framework/framework_events.h"
#include "framework/game_events.h"
#include "online/chapter_analytics.h"
#include "online/online_game.h"
#include "platform/log/log.h"
#include "platform/online/remote_config.h"
#include "state/game_state_service.h"
#include "state/game_stats.h"

namespace orvo {
namespace {

using online_test::OnlineGame;
using online_test::OnlineGameOptions;
using Lines = std::vector<std::string>;

// Builds the exact text of a stream line, since the tests compare whole strings and the order of
// the JSON fields counts. The parameters are pasted in as ready JSON and the name is not escaped,
// so a quote or backslash in a name would have to be escaped by the caller.
std::string Event(const std::string& name, const std::string& parameters = "{}") {
  return R"({"kind":"event","name":")" + name + R"(","parameters":)" + parameters + "}";
}
std::string UserProperty(const std::string& key, const std::string& value) {
  return R"({"kind":"userProperty","key":")" + key + R"(","value":")" + value + R"("})";
}
std::string ScreenView(const std::string& name, const std::string& kind) {
  return R"({"kind":"screenView","sceneName":")" + name + R"(","sceneType":")" + kind + R"("})";
}

// The chapter's parameters without level_count, which differs from test to test and is put in by
// Counted. The field order is the one expected in the stream.
const std::string kChapter1 =
    R"({"level_number":1,"level_name":"Chapter1","level_diff":"standard","level_loop":"1","level_random":false,)"
    R"("level_type":"chapter","game_mode":"classic"})";
const std::string kChapter2 =
    R"({"level_number":2,"level_name":"Chapter2","level_diff":"standard","level_loop":"1","level_random":false,)"
    R"("level_type":"chapter","game_mode":"classic"})";

// A chapter's parameters as the game's own statistics fill them: how often it was started, and on
// finishing how long it was played (no frame passes in these tests).
std::string Counted(const std::string& chapter, int timesStarted) {
  // Inserts the count just before "level_diff", which therefore has to be present in the text.
  // With 2 starts, "level_name":"Chapter1","level_diff" becomes
  // "level_name":"Chapter1","level_count":2,"level_diff".
  std::string counted = chapter;
  const std::string after = R"("level_diff")";
  counted.insert(counted.find(after), R"("level_count":)" + std::to_string(timesStarted) + ",");
  return counted;
}
// Cuts off the closing brace of the counted parameters, appends the fields that belong to a finish
// and closes the object again. The time is fixed at 0, so a test with real play time has to write
// its line out in full.
std::string Finished(const std::string& chapter, int timesStarted, const std::string& result) {
  const std::string counted = Counted(chapter, timesStarted);
  return counted.substr(0, counted.size() - 1) + R"(,"result":")" + result + R"(","time":0,"progress":100,"continue":0})";
}

// One thing raised in the running game and the exact lines it must add to the stream, in order. An
// empty list states that nothing may be sent.
struct Case {
  std::string what;
  std::function<void(OnlineGame&)> raise;
  Lines sent;
};

// The cases run in this order against one game and depend on each other through its chapter
// statistics. Chapter 1 is started by the hall (count 1), by the chapter being initialized (count
// 2) and by the new game (count 3), and each finish repeats the count of the start before it.
// Moving, adding or removing a case that starts a chapter changes the counts expected further
// down.
std::vector<Case> Cases() {
  const GameEvents& hub = GameEvents::current();
  // Makes a case's action from a dispatcher key and its payload. The payload is held by value with
  // its own type, so it outlives this function and is dispatched as that type, which matters
  // because a payload of another kind is reported with empty values.
  const auto dispatch = [](const char* key, auto payload) {
    return [key, payload](OnlineGame& game) { game.dispatcher().Dispatch(key, payload); };
  };
  return {
      {"the inventory's items as numbered user properties",
       [&hub](OnlineGame&) { hub.InventoryUpdatedEvent({"key", "apple"}); },
       {UserProperty("inventory_1", "key"), UserProperty("inventory_2", "apple")}},
      {"a close-up opened", [&hub](OnlineGame&) { hub.AfterSceneOpenEvent("Assets/Game/Scenes/Drawer.scene", SceneType::Zoom); },
       {Event("Zoom_opened_Drawer", R"({"data":"Drawer"})")}},
      {"an inner close-up opened",
       [&hub](OnlineGame&) { hub.AfterSceneOpenEvent("Assets/Game/Scenes/Keyhole.scene", SceneType::InnerZoom); },
       {Event("Zoom_opened_Keyhole", R"({"data":"Keyhole"})")}},
      {"an inventory close-up opened",
       [&hub](OnlineGame&) { hub.AfterSceneOpenEvent("Assets/Game/Scenes/Key-Zoom.scene", SceneType::InventoryZoom); },
       {Event("Zoom_opened_Key_Zoom", R"({"data":"Key-Zoom"})")}},
      // The first regular scene starts the game in its chapter; the main menu leaves it.
      {"a regular scene opened", [&hub](OnlineGame&) { hub.AfterSceneOpenEvent("Assets/Game/Scenes/Hall.scene", SceneType::Regular); },
       {Event("chapter_start", Counted(kChapter1, 1)), ScreenView("Hall", "Regular")}},
      {"the main menu opened", [&hub](OnlineGame&) { hub.AfterSceneOpenEvent("Assets/Game/Scenes/Menu.scene", SceneType::MainMenu); },
       {Event("chapter_finished", Finished(kChapter1, 1, "leave")), ScreenView("Menu", "MainMenu")}},
      {"a cutscene opened", [&hub](OnlineGame&) { hub.AfterSceneOpenEvent("Assets/Game/Scenes/Intro.scene", SceneType::Cutscene); },
       {ScreenView("Intro", "Cutscene")}},
      {"the pager opened: not reported",
       [&hub](OnlineGame&) { hub.AfterSceneOpenEvent("Assets/Game/Scenes/Pager.scene", SceneType::Pager); },
       {}},
      {"a close-up closed", [&hub](OnlineGame&) { hub.AfterSceneClosedEvent("Assets/Game/Scenes/Drawer.scene", SceneType::Zoom); },
       {Event("Zoom_closed_Drawer", R"({"data":"Drawer"})")}},
      {"a regular scene closed",
       [&hub](OnlineGame&) { hub.AfterSceneClosedEvent("Assets/Game/Scenes/Hall.scene", SceneType::Regular); },
       {Event("Scene_closed_Hall", R"({"screen":"Hall","screenType":"Regular"})")}},
      {"the pause screen closed: not reported",
       [&hub](OnlineGame&) { hub.AfterSceneClosedEvent("Assets/Game/Scenes/Pause.scene", SceneType::PauseScreen); },
       {}},
      {"an item picked up", [&hub](OnlineGame&) { hub.InventoryItemAddedEvent("key"); },
       {Event("Pickup_key", R"({"data":"key"})")}},
      {"an item without an id picked up", [&hub](OnlineGame&) { hub.InventoryItemAddedEvent(""); }, {Event("Pickup_")}},
      {"an item dropped", [&hub](OnlineGame&) { hub.InventoryItemRemovedEvent("key"); },
       {Event("Drop_key", R"({"data":"key"})")}},
      {"an item used on an interactable", [&hub](OnlineGame&) { hub.ItemUsedOnInteractableIconEvent("key", "Door"); },
       {Event("Use_key_on_icon_Door", R"({"key":"Door"})")}},
      {"an item used on another", [&hub](OnlineGame&) { hub.ItemUsedOnInventoryItemEvent("key", "box"); },
       {Event("Use_key_on_item_box", R"({"key":"Used on item: box"})")}},
      {"a close-up's puzzle resolved", [&hub](OnlineGame&) { hub.ZoomPuzzleHasBeenResolvedEvent("Drawer", "opened"); },
       {Event("Zoom_resolved__Drawer_", R"({"Drawer":"opened"})")}},
      {"every analytics reaction's event, and none for a number it does not use",
       [&hub](OnlineGame&) {
         // Raw numbers are cast so that one without a report can be tried too. Six calls give five
         // lines: 3 to 7 each have an event, while 1 adds nothing.
         for (int type : {3, 4, 5, 6, 7, 1})
           hub.AddToAnalyticsEvent(static_cast<AnalyticsEventType>(type), "Hall", "step " + std::to_string(type));
       },
       {Event("Tutorial_screen_shown", R"({"data":"step 3"})"), Event("Tutorial_begin", R"({"data":"step 4"})"),
        Event("Tutorial_complete", R"({"data":"step 5"})"), Event("Tutorial_skip", R"({"data":"step 6"})"),
        Event("Terms_and_privacy_accepted", R"({"data":"step 7"})")}},
      {"a game started in a chapter", [](OnlineGame& game) { GameEvents::current().ChapterInitializedEvent(&game.chapter(0)); },
       {Event("chapter_start", Counted(kChapter1, 2))}},
      {"a game started without a chapter: not reported", [&hub](OnlineGame&) { hub.ChapterInitializedEvent(nullptr); }, {}},
      {"the game moving on to the next chapter",
       [](OnlineGame& game) { GameEvents::current().ChapterChangedEvent(&game.chapter(0), &game.chapter(1)); },
       {Event("chapter_finished", Finished(kChapter1, 2, "win")), Event("chapter_start", Counted(kChapter2, 1))}},
      {"a survey answer as an event", [&hub](OnlineGame&) { hub.SurveyQuestionAnswered("mood", "good", SurveyDataType::AnalyticsEvent); },
       {Event("Survey_question_answered__mood", R"({"mood":"good"})")}},
      {"a survey answer as a user property",
       [&hub](OnlineGame&) { hub.SurveyQuestionAnswered("mood", "good", SurveyDataType::UserProperty); },
       {UserProperty("mood", "good")}},
      {"a conversation started", [&hub](OnlineGame&) { hub.ConversationStartedEvent("Talk to the guard"); },
       {Event("Conversation_started__Talk_to_the_guard_", R"({"conversation_started":"Talk to the guard"})")}},
      {"a conversation finished", [&hub](OnlineGame&) { hub.ConversationFinishedEvent("Guard"); },
       {Event("Conversation_finished__Guard_", R"({"conversation_finished":"Guard"})")}},
      {"a link in a popup clicked", [&hub](OnlineGame&) { hub.UserClickedLinkEvent("news", "https://orvo.example/news"); },
       {Event("Link_opened_news", R"({"context":"news","url":"https://orvo.example/news"})")}},
      {"a corrupted save", dispatch(FrameworkEvents::CORRUPTED_SAVE_GAME_OCCURED, CorruptedSaveGameOccuredEventData{"{broken"}),
       {Event("Corrupted_save_game_occured", R"({"file_contents":"{broken"})")}},
      // The start command starts the first chapter as the new game's state is made.
      {"a game started anew",
       dispatch(FrameworkEvents::USER_WANTS_TO_START_GAME, UserWantsToStartGameEventData(std::optional<bool>(true))),
       {Event("chapter_start", Counted(kChapter1, 3)), Event("Start_game", R"({"action":"StartNewGame"})")}},
      {"a hint opened", dispatch(FrameworkEvents::USER_OPENED_HINT, UserOpenedHintEventData{nullptr, "Drawer hint"}),
       {Event("Hint_opened__Drawer_hint_", R"({"hintId":"Drawer hint"})")}},
      {"a link opened", dispatch(FrameworkEvents::USER_OPENED_LINK, UserOpenedLinkEventData{"news", LinkType::NotSpecified, {}}),
       {Event("Link_opened", R"({"context":"news"})")}},
      {"a cross-promotion link opened",
       dispatch(FrameworkEvents::USER_OPENED_LINK,
                UserOpenedLinkEventData{"tile", LinkType::Crosspromo, OrvoGamesSeries::Ashwick}),
       {Event("Link_opened", R"({"context":"tile"})"), Event("Crosspromo_link_opened", R"({"target":"Ashwick"})")}},
      {"a handled exception",
       dispatch(FrameworkEvents::HANDLED_EXCEPTION_OCCURED,
                HandledExceptionOccuredEventData{std::make_exception_ptr(std::runtime_error("disk gone"))}),
       {Event("Handled_exception__disk_gone",
              R"({"stackTrace":"stackTrace","message":"disk gone","source":"runtime_error","helpLink":"helpLink"})")}},
      {"a popup opened", dispatch(FrameworkEvents::POPUP_OPENED, PopupOpenedEventData{"Save"}), {Event("Popup_opened__Save_")}},
      {"a popup closed", dispatch(FrameworkEvents::POPUP_CLOSED, PopupClosedEventData{"Save"}), {Event("Popup_closed__Save_")}},
  };
}

TEST(AnalyticsMediator, EveryReportedEventOfTheGameReachesTheStream) {
  OnlineGame game;
  // Reading moves the mark forward, so this drops whatever the start-up wrote. Each read in the
  // loop then returns just the lines of its own case.
  game.StreamSinceLastRead();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    c.raise(game);
    EXPECT_EQ(game.StreamSinceLastRead(), c.sent);
  }
}

// Here the scenes are really opened through the game instead of raising the hub's events by hand,
// so the order of openings and closings is the scene controller's own. The hall starts chapter 1;
// the study, opened while that chapter is being played, brings a screen view but no second
// chapter_start.
TEST(AnalyticsMediator, TheSceneControllersOpeningsAndClosingsAreReported) {
  OnlineGame game;
  game.StreamSinceLastRead();
  game.Open(online_test::kHall, SceneType::Regular);
  game.Open(online_test::kDrawer, SceneType::Zoom);
  game.Open(online_test::kStudy, SceneType::Regular);
  EXPECT_EQ(game.StreamSinceLastRead(),
            (Lines{Event("chapter_start", Counted(kChapter1, 1)), ScreenView("Hall", "Regular"),
                   Event("Zoom_opened_Drawer", R"({"data":"Drawer"})"),
                   // The next room closes the one below and the close-up over it, in the order they go.
                   Event("Scene_closed_Hall", R"({"screen":"Hall","screenType":"Regular"})"),
                   Event("Zoom_closed_Drawer", R"({"data":"Drawer"})"), ScreenView("Study", "Regular")}));
}

// What the remote detail setting lets through: one event of each priority and a screen view.
TEST(AnalyticsMediator, TheRemoteDetailLevelDecidesWhatIsSent) {
  // A value of the remote setting, or none at all, and which of the three event priorities it lets
  // through. The pickup stands for crucial, the survey answer for info and the conversation for
  // debug.
  struct Level {
    std::optional<std::string> setting;
    bool crucial, info, debug;
  };
  // The values sit on both sides of each threshold: crucial events need at least 0, info events 10
  // and debug events 20. So 19 still sends info but no debug, 9 sends crucial alone, and -1 stops
  // all three. An absent setting acts like 20, and the largest 32-bit integer must pass without
  // overflowing.
  const std::vector<Level> levels = {
      {std::nullopt, true, true, true}, {"20", true, true, true},   {"19", true, true, false},
      {"10", true, true, false},        {"9", true, false, false},  {"0", true, false, false},
      {"-1", false, false, false},      {"2147483647", true, true, true},
  };
  for (const Level& level : levels) {
    SCOPED_TRACE(level.setting.value_or("absent"));
    OnlineGameOptions options;
    if (level.setting) options.remote = {std::string(AnalyticsMediator::LOG_GRANULARITY) + "=" + *level.setting};
    // Each level gets a new game, because the remote values are handed over in the options at
    // construction. It also resets the chapter statistics, so the chapter_start below has a count
    // of 1 every time.
    OnlineGame game(options);
    game.StreamSinceLastRead();
    const GameEvents& hub = GameEvents::current();
    hub.InventoryItemAddedEvent("key");
    hub.SurveyQuestionAnswered("mood", "good", SurveyDataType::AnalyticsEvent);
    hub.ConversationStartedEvent("Guard");
    hub.AfterSceneOpenEvent(online_test::kHall, SceneType::Regular);
    hub.InventoryUpdatedEvent({"key"});
    // Filled in the order in which the events were raised, as the comparison is by position. At
    // level 9 this gives four lines: the pickup, the chapter start, the screen view and the
    // inventory property. At -1 the last two remain.
    Lines expected;
    if (level.crucial) expected.push_back(Event("Pickup_key", R"({"data":"key"})"));
    if (level.info) expected.push_back(Event("Survey_question_answered__mood", R"({"mood":"good"})"));
    if (level.debug) expected.push_back(Event("Conversation_started__Guard_", R"({"conversation_started":"Guard"})"));
    // The hall starts the game in its chapter, an event of the first level.
    if (level.crucial) expected.push_back(Event("chapter_start", Counted(kChapter1, 1)));
    // Screen views and user properties go whatever the level.
    expected.push_back(ScreenView("Hall", "Regular"));
    expected.push_back(UserProperty("inventory_1", "key"));
    EXPECT_EQ(game.StreamSinceLastRead(), expected);
  }
}

// Statistics the test sets by hand in place of the game state's. Chapters are looked up by
// address, so the entries must be made with the game's own chapter objects; an equal copy would
// not be found.
class ChapterStats final : public IChapterPlayStats {
 public:
  // A chapter without an entry answers 0, because operator[] inserts a zero for a missing key.
  std::int32_t TimesStarted(const Chapter& chapter) override { return times[&chapter]; }
  float PlayTimeSeconds(const Chapter& chapter) override { return seconds[&chapter]; }
  std::map<const Chapter*, std::int32_t> times;
  std::map<const Chapter*, float> seconds;
};

TEST(AnalyticsMediator, ChaptersAreReportedWithTheirStatistics) {
  OnlineGame game;
  auto stats = std::make_shared<ChapterStats>();
  // Replaces the statistics the game binds for itself, and has to happen before the events are
  // raised. The test keeps a share of the same object, so the numbers it fills in below are the
  // ones reported.
  game.context().injectionBinder().Bind<IChapterPlayStats>().ToValue(stats);
  const Chapter& one = game.chapter(0);
  const Chapter& two = game.chapter(1);
  stats->times = {{&one, 3}, {&two, 1}};
  // Fractions show that the play time is cut to whole seconds, not rounded: 125.9 is reported as
  // 125 and 0.4 as 0.
  stats->seconds = {{&one, 125.9f}, {&two, 0.4f}};
  game.StreamSinceLastRead();
  const GameEvents& hub = GameEvents::current();

  // A new game of chapter 2 after chapter 1: chapter 1 is won, chapter 2 starts.
  hub.ChapterChangedEvent(&one, &two);
  // Back to the main menu: chapter 2 is left.
  hub.ChapterChangedEvent(&two, nullptr);
  // The same chapter again is no finish.
  hub.ChapterChangedEvent(&one, &one);
  // Three changes give four lines. From chapter 1 to 2 there is a finish with "win" and a start;
  // from chapter 2 to null a finish with "leave" and no start; from chapter 1 to itself a start
  // alone. The counts 3 and 1 are sent as the statistics give them, and reporting does not raise
  // them.
  EXPECT_EQ(game.StreamSinceLastRead(),
            (Lines{Event("chapter_finished",
                         R"({"level_number":1,"level_name":"Chapter1","level_count":3,"level_diff":"standard","level_loop":"1",)"
                         R"("level_random":false,"level_type":"chapter","game_mode":"classic","result":"win","time":125,)"
                         R"("progress":100,"continue":0})"),
                   Event("chapter_start",
                         R"({"level_number":2,"level_name":"Chapter2","level_count":1,"level_diff":"standard","level_loop":"1",)"
                         R"("level_random":false,"level_type":"chapter","game_mode":"classic"})"),
                   Event("chapter_finished",
                         R"({"level_number":2,"level_name":"Chapter2","level_count":1,"level_diff":"standard","level_loop":"1",)"
                         R"("level_random":false,"level_type":"chapter","game_mode":"classic","result":"leave","time":0,)"
                         R"("progress":100,"continue":0})"),
                   Event("chapter_start",
                         R"({"level_number":1,"level_name":"Chapter1","level_count":3,"level_diff":"standard","level_loop":"1",)"
                         R"("level_random":false,"level_type":"chapter","game_mode":"classic"})")}));
}

// What the game binds for analytics is the game state's own statistics, read without adding to
// them: a chapter not played has none, and asking about it leaves no entry in the save.
TEST(AnalyticsMediator, TheChaptersStatisticsAreTheGameStatesAndReadingThemAddsNothing) {
  OnlineGame game;
  game.Open(online_test::kHall, SceneType::Regular);
  IChapterPlayStats& stats = game.context().injectionBinder().Get<IChapterPlayStats>();
  const GameStats& kept = game.session().gameState()->GameStats();
  // Opening the hall started chapter 1, which made the one entry. The check is an assertion
  // because entries().front() is read further down and would be undefined on an empty list.
  ASSERT_EQ(kept.entries().size(), 1u);
  EXPECT_EQ(stats.TimesStarted(game.chapter(0)), 1);
  EXPECT_GT(stats.PlayTimeSeconds(game.chapter(0)), 0.0f);
  // An exact comparison of floats is meant here: both sides should be the same stored number, with
  // no arithmetic in between.
  EXPECT_EQ(stats.PlayTimeSeconds(game.chapter(0)), kept.entries().front().second.chapterPlayTimeSeconds);
  EXPECT_EQ(stats.TimesStarted(game.chapter(1)), 0);
  EXPECT_EQ(stats.PlayTimeSeconds(game.chapter(1)), 0.0f);
  // Still one entry after both questions about chapter 2. A lookup that created missing entries
  // would make it two, and that chapter would then end up in the save.
  EXPECT_EQ(kept.entries().size(), 1u);
}

// Each inventory update numbers its items from 1 and sends just those. Going from three items to
// two rewrites inventory_1 and inventory_2 and sends nothing to clear inventory_3.
TEST(AnalyticsMediator, ALaterInventoryLeavesTheHigherNumbersAsTheyWere) {
  OnlineGame game;
  game.StreamSinceLastRead();
  const GameEvents& hub = GameEvents::current();
  hub.InventoryUpdatedEvent({"key", "apple", "lamp"});
  hub.InventoryUpdatedEvent({"apple", "lamp"});
  EXPECT_EQ(game.StreamSinceLastRead(),
            (Lines{UserProperty("inventory_1", "key"), UserProperty("inventory_2", "apple"),
                   UserProperty("inventory_3", "lamp"), UserProperty("inventory_1", "apple"),
                   UserProperty("inventory_2", "lamp")}));
  // What the Firebase service holds now: the third is still the lamp.
  std::map<std::string, std::string> held;
  // Replays the recorded calls in order into a map, so a later value for a name overwrites the
  // earlier one, as a user property does in the service. The argument called "property" carries
  // the value.
  for (const auto& call : game.outside().firebaseAnalytics->calls())
    if (call.operation == "SetUserProperty")
      held[online::ParameterText(*call.arguments.Find("name"))] = online::ParameterText(*call.arguments.Find("property"));
  EXPECT_EQ(held, (std::map<std::string, std::string>{{"inventory_1", "apple"}, {"inventory_2", "lamp"}, {"inventory_3", "lamp"}}));
}

// A key dispatched with a payload of another kind, or none, is still reported, with empty values.
TEST(AnalyticsMediator, APayloadOfTheWrongKindIsReportedEmpty) {
  // Covers a payload of the wrong type, no payload at all and a plain number. The names keep the
  // underscores that would surround the text: "Hint_opened__", an empty id and "_" give
  // "Hint_opened___".
  OnlineGame game;
  game.StreamSinceLastRead();
  game.dispatcher().Dispatch(FrameworkEvents::USER_OPENED_HINT, std::string("not a hint"));
  game.dispatcher().Dispatch(FrameworkEvents::POPUP_OPENED);
  game.dispatcher().Dispatch(FrameworkEvents::CORRUPTED_SAVE_GAME_OCCURED, 42);
  // An empty value takes its key's name on the way (the services refuse empty texts).
  EXPECT_EQ(game.StreamSinceLastRead(),
            (Lines{Event("Hint_opened___", R"({"hintId":"hintId"})"), Event("Popup_opened___"),
                   Event("Corrupted_save_game_occured", R"({"file_contents":"file contents"})")}));
}

TEST(AnalyticsMediator, EverySubscriptionGoesWithTheView) {
  OnlineGame game;
  engine::GameObject* analytics = game.engine().scenes().keepAliveScene().Find("Game Root/Analytics");
  // Stops the test here if the object has been moved or renamed in the scene, since the next line
  // goes through the pointer.
  ASSERT_NE(analytics, nullptr);
  analytics->GetComponent<AnalyticsView>()->Destroy();
  // Gives the engine a frame after the view is destroyed. The read that follows drops all that was
  // written up to then, so the final check sees just what the events below cause.
  game.Tick();
  game.StreamSinceLastRead();
  const GameEvents& hub = GameEvents::current();
  // Both ways in are tried: three events of the hub and one dispatcher key. With the view alive,
  // the hall alone would send a chapter start and a screen view, so a subscription left behind
  // would show up in the stream.
  hub.InventoryItemAddedEvent("key");
  hub.InventoryUpdatedEvent({"key"});
  hub.AfterSceneOpenEvent(online_test::kHall, SceneType::Regular);
  game.dispatcher().Dispatch(FrameworkEvents::POPUP_OPENED, PopupOpenedEventData{"Save"});
  EXPECT_EQ(game.StreamSinceLastRead(), Lines{});
}

}  // namespace
}  // namespace orvo
