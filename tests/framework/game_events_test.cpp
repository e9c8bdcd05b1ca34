/*
 * Exercises the process-wide event hub: handlers are added to its event lists, the hub's raise
 * operations are called, and what the handlers received is compared with what was given. Because
 * the hub outlives each test, handlers are normally held by a scoped `Subscription` that removes
 * them again. The delivery test goes through one generic helper, which takes the number and types
 * of the arguments from the list itself, so a raise operation whose parameters differ from its
 * list's does not compile.
 */
#include "framework/game_events.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace orvo {
namespace {

using ::testing::ElementsAre;

// Removes its handler when it goes, so that no test leaves anything on the process-wide hub.
template <class... Args>
class Subscription {
 public:
  // The argument types are deduced from the list alone, so callers may pass a bare lambda, which
  // is converted to the list's handler type here.
  Subscription(EventList<Args...>& list, typename EventList<Args...>::Handler handler)
      : list_(list), id_(list.Add(std::move(handler))) {}
  // The result is ignored, so a handler that has already been removed does no harm at this point.
  ~Subscription() { list_.Remove(id_); }
  // A copy would hold the same id, and the first of the two to go would unsubscribe the handler
  // the other still stands for.
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

 private:
  // Held by reference, so the list has to outlive the subscription; the hub's lists do.
  EventList<Args...>& list_;
  HandlerId id_;
};

// Scene objects and scenes arrive as themselves; everything else by value.
template <class Received, class Given>
bool Same(const Received& received, const Given& given) {
  // Scenes and scene objects are compared by address, so an equal-looking copy would not pass. The
  // choice is made at compile time, so these types need no `==` of their own.
  if constexpr (std::is_base_of_v<engine::EngineObject, Received>)
    return &received == &given;
  else
    return received == given;
}

// Raises through the hub's raise operation and expects exactly one call of a handler on `list`
// with the given arguments, in order. The raise operation's parameters must be the list's.
template <class... Args, class... Given>
void ExpectDelivered(const char* event, EventList<Args...>& list, void (GameEvents::*raise)(Args...) const,
                     Given&&... given) {
  // All events share the helper's lines, so the trace is what tells which event a failure belongs
  // to.
  SCOPED_TRACE(event);
  int calls = 0;
  Subscription<Args...> subscription(list, [&](Args... received) {
    ++calls;
    // Both tuples hold references and not copies, which keeps the address comparison meaningful.
    // The given values are passed to the raise as lvalues, so they are still intact when the
    // handler compares them.
    const auto expected = std::forward_as_tuple(given...);
    const auto actual = std::forward_as_tuple(received...);
    // The index travels as a type, because `std::get` needs it as a compile-time constant.
    auto check = [&]<std::size_t I>(std::integral_constant<std::size_t, I>) {
      EXPECT_TRUE(Same(std::get<I>(actual), std::get<I>(expected))) << "argument " << I;
    };
    // Runs the check for each index from 0 upwards: two arguments give `check` with 0 and then 1.
    // For an event without arguments the fold is empty and nothing is compared.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (check(std::integral_constant<std::size_t, I>{}), ...);
    }(std::index_sequence_for<Args...>{});
  });
  (GameEvents::current().*raise)(given...);
  // The comparisons sit inside the handler, so without this count an event that was never
  // delivered would pass unnoticed.
  EXPECT_EQ(calls, 1);
}

// Turns the operation's name into the trace text and forms the member pointer from it.
// `__VA_OPT__` supplies the comma only when arguments follow, so events without any can use the
// same macro.
#define EXPECT_DELIVERED(list, raise, ...) \
  ExpectDelivered(#raise, GameEvents::current().list, &GameEvents::raise __VA_OPT__(, ) __VA_ARGS__)

TEST(GameEvents, HandlersRunInOrderAndSeeTheRaiseAsItBegan) {
  GameEvents& events = GameEvents::current();
  std::vector<std::string> calls;
  // Declared before the handler is added, because the lambda captures it by reference and reads
  // the id only when it runs.
  HandlerId a{};
  a = events.ConversationStarted.Add([&](const std::string& description) {
    calls.push_back("A " + description);
    // Removed in the middle of the first raise, A must neither keep B from running in that raise
    // nor appear in the second. It also leaves nothing behind on the hub, which is why A needs no
    // `Subscription`.
    events.ConversationStarted.Remove(a);
  });
  Subscription b(events.ConversationStarted, [&](const std::string& description) { calls.push_back("B " + description); });

  events.ConversationStartedEvent("intro");
  events.ConversationStartedEvent("second");
  EXPECT_THAT(calls, ElementsAre("A intro", "B intro", "B second"));
}

TEST(GameEvents, HandlerErrorReachesTheRaiserUnchanged) {
  GameEvents& events = GameEvents::current();
  bool laterRan = false;
  Subscription thrower(events.ChapterUnlocked, [](std::int32_t count) {
    throw std::out_of_range("chapter " + std::to_string(count));
  });
  // Added after the throwing handler, so it comes later in the raise and must not be reached.
  Subscription later(events.ChapterUnlocked, [&](std::int32_t) { laterRan = true; });
  try {
    events.ChapterUnlockedEvent(4);
    ADD_FAILURE() << "nothing was thrown";
  } catch (const std::out_of_range& error) {
    // Type and text both have to survive: `ChapterUnlockedEvent(4)` must arrive as a
    // `std::out_of_range` saying `chapter 4`, neither wrapped nor replaced.
    EXPECT_STREQ(error.what(), "chapter 4");
  }
  EXPECT_FALSE(laterRan);
}

// Each raise operation reaches its own event, arguments in order; covers the operations whose
// names differ from their events and every kind of argument the hub carries.
TEST(GameEvents, RaiseOperationsDeliverTheirArguments) {
  engine::Engine engine;
  engine::Scene scene(engine, "Room", "Assets/Room.scene");
  engine::GameObject& door = scene.CreateObject("Door");
  const std::optional<std::string> id = "cutscene";

  // Where an event carries several values of one type, they are chosen to differ, so that swapped
  // arguments would show.
  EXPECT_DELIVERED(OnBackgroundClicked, OnBackgroundClickedEvent, SceneType::Zoom, engine::Vector3{1, -2, 3});
  EXPECT_DELIVERED(InteractableObjectClicked, InteractableObjectClickedEvent, door);
  EXPECT_DELIVERED(InteractableObjectClickInitiated, InteractableObjectClickInitiatedEvent, door);
  EXPECT_DELIVERED(AllSlotsDeselected, AllSlotsDeselectedEvent);
  EXPECT_DELIVERED(PlayerMoved, PlayerMovedEvent, engine::Vector3{4, 5, 0});
  EXPECT_DELIVERED(ConversationFinished, ConversationFinishedEvent, std::string("outro"));
  // One of the operations that cannot be guessed from its event: the pause icon's click raises
  // `GamePaused`.
  EXPECT_DELIVERED(GamePaused, PauseIconClickedEvent);
  EXPECT_DELIVERED(ResumeGameFromPause, ResumeGameFromPauseEvent);
  EXPECT_DELIVERED(BeforeSceneOpen, BeforeSceneOpenEvent, std::string("Room"), SceneType::Regular);
  EXPECT_DELIVERED(AfterSceneClosed, AfterSceneClosedEvent, std::string("Assets/Zoom.scene"), SceneType::InnerZoom);
  EXPECT_DELIVERED(DisableInteractables, DisableInteractablesEvent, scene);
  // The empty optional is the counterpart of the filled `id` in the next line; both states have to
  // come through unchanged.
  EXPECT_DELIVERED(EnableInventory, EnableInventoryEvent, std::optional<std::string>());
  EXPECT_DELIVERED(DisableUserMovementControl, DisableUserMovementControlEvent, id);
  EXPECT_DELIVERED(EnableZoomExitKeepIcon, EnableZoomExitButKeepIconEvent);
  EXPECT_DELIVERED(DisableZoomExitKeepIcon, DisableZoomExitButKeepIconEvent);
  EXPECT_DELIVERED(ConditionChange, ConditionChangeEvent, std::string("hall"), std::string("doorOpen"), true);
  EXPECT_DELIVERED(InventoryUpdated, InventoryUpdatedEvent, std::vector<std::string>{"key", "lamp"});
  // Null pointers are legitimate arguments here and must arrive as null.
  EXPECT_DELIVERED(ChapterChanged, ChapterChangedEvent, nullptr, nullptr);
  EXPECT_DELIVERED(ChapterUnlocked, ChapterUnlockedEvent, std::int32_t{3});
  EXPECT_DELIVERED(ObjectSelected, ObjectSelectedEvent, door);
  EXPECT_DELIVERED(ClearSelected, ClearSelectedObjects);
  EXPECT_DELIVERED(PositionReactionFinished, PositionReactionFinishedEvent, door);
  EXPECT_DELIVERED(UIAction, UIActionEvent, UIActionType::OpenScene, nullptr);
  EXPECT_DELIVERED(ActionIconHintShow, ActionIconHintShowEvent, nullptr, std::string("Tap here"));
  EXPECT_DELIVERED(ItemUsedOnInventoryItem, ItemUsedOnInventoryItemEvent, std::string("key"), std::string("box"));
  EXPECT_DELIVERED(AddToAnalytics, AddToAnalyticsEvent, AnalyticsEventType::TutorialSkipped, std::string("Room"),
                   std::string("early"));
  EXPECT_DELIVERED(RestServiceHasBeenInitialized, RestServiceHasBeenInitializedEvent, std::string("token"));
  EXPECT_DELIVERED(AddSurveyAnswerToAnalytics, SurveyQuestionAnswered, std::string("age"), std::string("30"),
                   SurveyDataType::UserProperty);
  EXPECT_DELIVERED(UserClickedLink, UserClickedLinkEvent, std::string("popup"), std::string("https://example.org"));
}

}  // namespace
}  // namespace orvo
