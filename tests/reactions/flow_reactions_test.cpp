/*
 * Loads small rooms from JSON scene text and drives their reactions through the lamp's click
 * operations, checking what is read, what is logged and when a run ends. `LoadedRoom` builds the
 * scene and hands the lamp its services; a test then calls `CheckAndReact` and reads the log
 * through a `CaptureSink`, which has to exist before the run it observes. Time passes in two ways:
 * `AdvanceTo` moves the hand-set clock behind the timer, while the engine has its own `Tick`.
 * Malformed content surfaces as a `LoadError` out of the `LoadedRoom` constructor.
 */
#include "reactions/flow_reactions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/assets.h"
#include "content/engine_types.h"
#include "content/field_reader.h"
#include "content/load_error.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "interaction/interactable_double.h"
#include "interaction/invoke_event_data.h"
#include "interaction/operation_collection_extensions.h"
#include "interaction/operation_types.h"
#include "interaction/reaction_collection.h"
#include "platform/log/log.h"
#include "platform/speech/speech_bubble_display.h"
#include "reactions/function_call_reaction.h"
#include "reactions/reaction_types.h"
#include "reactions/scene_reactions.h"

namespace orvo {
namespace {

using log::Level;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A scene built from text with the operation and flow-reaction families and the interactable
// double, its lamp wired to a real timer service on a clock the test moves.
struct LoadedRoom {
  // The types have to be registered before `BuildFromText`, which resolves the `type` names in the
  // text against the registry. Text that loads must hold an `InteractableDouble` at
  // `Level/Room/Lamp`, since the lookup result is used unchecked; text that fails throws out of
  // the constructor before that lookup.
  explicit LoadedRoom(const std::string& sceneText) {
    content::RegisterEngineTypes(registry);
    RegisterOperationTypes(registry);
    RegisterFlowReactionTypes(registry);
    // `onClick` is the one field content can set on the double; its services are wired by hand
    // after loading.
    registry.Component<test::InteractableDouble>("InteractableDouble",
                                                 [](test::InteractableDouble& view, content::FieldReader& r) {
                                                   r.Read("onClick", view.onClick);
                                                 });
    loader.BuildFromText(scene, "Assets/Game/Scenes/Room.scene", sceneText);
    lamp = scene.Find("Level/Room/Lamp")->GetComponent<test::InteractableDouble>();
    // These point at members of this room, so the lamp may not be clicked once the room is gone.
    // The component exists after loading, hence the wiring comes last.
    lamp->services = {&state, &timer, &scenes, nullptr};
  }
  // Takes an absolute time, not a step. The clock is set before `Update` because the timer reads
  // it through its callback; in the other order a due delay would finish one call late. The timer
  // is told that a Regular scene is open.
  void AdvanceTo(float time) {
    clock = time;
    const std::vector<SceneType> open{SceneType::Regular};
    timer.Update(open);
  }

  // Declaration order matters here: members are built top to bottom, and `assets` needs
  // `registry`, `loader` needs `engine` and `assets`, `scene` comes out of `engine`, and `state`
  // needs `catalogue`.
  content::TypeRegistry registry;
  content::Assets assets{std::string(ORVO_FIXTURES) + "/interaction", registry};
  engine::Engine engine;
  content::SceneLoader loader{engine, assets};
  engine::Scene& scene = engine.scenes().CreateScene("Room");
  test::StageCatalogue catalogue;
  test::GameStateDouble state{catalogue};
  test::ActiveSceneDouble scenes;
  float clock = 0;
  // The callback captures `this` and reads `clock` on each call, so the timer follows later
  // changes. A copied room's timer would still read the first room's clock.
  TimerService timer{[this] { return clock; }};
  test::InteractableDouble* lamp = nullptr;
};

// One message, a wait of 1.5 s, then another message, so the log shows which side of the delay a
// run has reached. The description `light` reappears in the logged lines.
constexpr const char* kRoom = R"({"objects": [{"name": "Level", "children": [{"name": "Room", "children": [
  {"name": "Lamp", "components": [{"type": "InteractableDouble", "onClick": [
    {"type": "Operation", "description": "light", "operationType": "OnClick", "reactionCollection": {
      "type": "ReactionCollection", "interactionIcon": "Use", "reactions": [
        {"type": "DebugReaction", "message": "striking a match"},
        {"type": "DelayReaction", "id": "Wait", "delaySeconds": 1.5},
        {"type": "DebugReaction", "message": "the lamp glows"}
      ]}}
  ]}]}
]}]}]})";

// The click comes at 2.0 and the delay is 1.5, so the run is due at 3.5: nothing at 3.49, the rest
// at exactly 3.5. These three values are exact in a float, so the boundary check does not depend
// on rounding.
TEST(FlowReactions, ALoadedRunLogsWaitsItsTimeOnTheTimerAndFinishes) {
  LoadedRoom room(kRoom);
  ASSERT_EQ(room.lamp->onClick.size(), 1u);
  const ReactionCollection* collection = room.lamp->onClick[0]->reactionCollection;
  ASSERT_NE(collection, nullptr);
  ASSERT_EQ(collection->reactions.size(), 3u);
  EXPECT_EQ(collection->interactionIcon, InteractionIcon::Use);
  // Loading alone must have given each reaction the current game events; nothing in this test
  // initializes them by hand.
  for (const AReaction* reaction : collection->reactions) EXPECT_EQ(reaction->gameEvents, &GameEvents::current());

  log::CaptureSink captured;
  // Starting away from zero shows that the delay counts from the click. Measured from zero, 1.5 s
  // would already be over.
  room.AdvanceTo(2.0f);
  const InvokeEventData click(OperationType::OnClick);
  // True means the operation was taken up, not that it has finished: the delay is still pending
  // when the call returns.
  EXPECT_TRUE(OperationCollectionExtensions::CheckAndReact(&room.lamp->onClick, *room.lamp, &click));
  EXPECT_THAT(captured.Texts(), ElementsAre("STARTING REACTION `Room`-`Lamp`-`light`.", "striking a match"));
  EXPECT_EQ(room.timer.pendingCount(), 1u);

  // Emptied so that the next checks see just what the timer's progress logs.
  captured.Clear();
  room.AdvanceTo(3.49f);
  EXPECT_THAT(captured.Texts(), IsEmpty());
  room.AdvanceTo(3.5f);
  // `ElementsAre` compares whole strings in order, so the space after `promise` counts. The
  // timer's line names the lamp by its full path, while the start and end lines use its short
  // name.
  EXPECT_THAT(captured.Texts(),
              ElementsAre("Timer service invoked after 1.5s, finishing `Level/Room/Lamp`-`light`-`orvo::DelayReaction` "
                          "promise ",
                          "the lamp glows", "END REACTION `Room`-`Lamp`-`light`."));
  // The collection drops its promise when the run is over; a value left here would mean a run
  // still in progress.
  EXPECT_FALSE(collection->promise.has_value());
}

// The records give little beyond their `type`, so the values below are what an absent field falls
// back to.
TEST(FlowReactions, DefaultsAndAnswers) {
  LoadedRoom room(R"({"objects": [{"name": "Level", "children": [{"name": "Room", "children": [
    {"name": "Lamp", "components": [{"type": "InteractableDouble", "onClick": [
      {"type": "Operation", "reactionCollection": {"type": "ReactionCollection", "reactions": [
        {"type": "DelayReaction"}, {"type": "DebugReaction"}]}}]}]}]}]}]})");
  const ReactionCollection& collection = *room.lamp->onClick[0]->reactionCollection;
  // The pointer form of `dynamic_cast` gives null for another type, which the assertions catch
  // before the fields are read.
  const auto* delay = dynamic_cast<const DelayReaction*>(collection.reactions[0]);
  const auto* debug = dynamic_cast<const DebugReaction*>(collection.reactions[1]);
  ASSERT_NE(delay, nullptr);
  ASSERT_NE(debug, nullptr);
  EXPECT_FLOAT_EQ(delay->delaySeconds, 1.0f);
  EXPECT_TRUE(delay->IsOkWhenWillNotFinishInAZoom());
  // The two reactions part ways here: a delay may run in the editor, a debug reaction may not,
  // though both accept being left unfinished in a zoom.
  EXPECT_TRUE(delay->CanRunInEditor());
  EXPECT_TRUE(debug->message.empty());
  EXPECT_FALSE(debug->throwException);
  EXPECT_TRUE(debug->IsOkWhenWillNotFinishInAZoom());
  EXPECT_FALSE(debug->CanRunInEditor());
  EXPECT_EQ(collection.interactionIcon, InteractionIcon::PickUp);
  EXPECT_TRUE(collection.IsOkWhenInterruptedInZoom());
  EXPECT_EQ(room.lamp->onClick[0]->operationType, OperationType::Unknown);
}

// A reaction's exception does not escape `CheckAndReact`: the call still returns true and the
// error goes to the log.
TEST(FlowReactions, ADebugReactionThatThrowsEndsTheRunWithTheReactionsError) {
  LoadedRoom room(R"({"objects": [{"name": "Level", "children": [{"name": "Room", "children": [
    {"name": "Lamp", "components": [{"type": "InteractableDouble", "onClick": [
      {"type": "Operation", "description": "fuse", "reactionCollection": {"type": "ReactionCollection", "reactions": [
        {"type": "DebugReaction", "message": "blown", "throwException": true},
        {"type": "DebugReaction", "message": "never"}]}}]}]}]}]}]})");
  log::CaptureSink captured;
  EXPECT_TRUE(room.lamp->onClick[0]->CheckAndReact(*room.lamp, nullptr));
  // The exact list also proves what is absent: neither the second reaction's `never` nor an END
  // REACTION line follows the failure. The inner error text is the reaction's own message.
  EXPECT_THAT(captured.Texts(),
              ElementsAre("STARTING REACTION `Room`-`Lamp`-`fuse`.", "blown",
                          "Exception in reaction: `Room`-`Level/Room/Lamp`-`fuse`\n  inner: blown"));
  EXPECT_EQ(captured.Count(Level::Exception), 1u);
  // A failed run clears the promise just as a finished one does.
  EXPECT_FALSE(room.lamp->onClick[0]->reactionCollection->promise.has_value());
}

// Shade is switched off and then on, with Bulb in between. Run in reverse, the calls would leave
// Shade inactive, so its final state reveals the order. Bulb starts inactive so that its own call
// is visible too.
TEST(FlowReactions, AFunctionCallReactionCallsItsMethodsInOrderAndFinishesAtOnce) {
  LoadedRoom room(R"({"objects": [{"name": "Level", "children": [{"name": "Room", "children": [
    {"name": "Lamp", "components": [{"type": "InteractableDouble", "onClick": [
      {"type": "Operation", "description": "switch", "reactionCollection": {"reactions": [
        {"type": "FunctionCallReaction", "functionsToBeCalled": [
          {"target": {"object": "Level/Room/Shade"}, "component": "GameObject", "method": "SetActive", "argument": false},
          {"target": {"object": "Level/Room/Bulb"}, "component": "GameObject", "method": "SetActive", "argument": true},
          {"target": {"object": "Level/Room/Shade"}, "component": "GameObject", "method": "SetActive", "argument": true}]},
        {"type": "DebugReaction", "message": "switched"}]}}]}]},
    {"name": "Shade"}, {"name": "Bulb", "active": false}]}]}]})");
  // The collection record has no `type` here and still loads.
  const auto* call = dynamic_cast<const FunctionCallReaction*>(room.lamp->onClick[0]->reactionCollection->reactions[0]);
  ASSERT_NE(call, nullptr);
  ASSERT_EQ(call->functionsToBeCalled.size(), 3u);
  EXPECT_FALSE(call->IsOkWhenWillNotFinishInAZoom());
  engine::GameObject& shade = *room.scene.Find("Level/Room/Shade");
  engine::GameObject& bulb = *room.scene.Find("Level/Room/Bulb");

  log::CaptureSink captured;
  EXPECT_TRUE(room.lamp->onClick[0]->CheckAndReact(*room.lamp, nullptr));
  // The last call wins over the first, so the calls ran in their order; the run ended at once.
  EXPECT_TRUE(shade.activeSelf());
  EXPECT_TRUE(bulb.activeSelf());
  EXPECT_THAT(captured.Texts(), ElementsAre("STARTING REACTION `Room`-`Lamp`-`switch`.", "switched",
                                            "END REACTION `Room`-`Lamp`-`switch`."));

  // A target gone since is passed over with a warning; the others are still called.
  bulb.SetActive(false);
  // The `shade` reference dangles from here on and must not be used again. Bulb was switched off
  // first, so finding it active after the next run proves that its call was made.
  room.engine.DestroyImmediate(shade);
  captured.Clear();
  EXPECT_TRUE(room.lamp->onClick[0]->CheckAndReact(*room.lamp, nullptr));
  // Bulb's call sits between the two for Shade, so reaching it means the first skipped call did
  // not end the loop.
  EXPECT_TRUE(bulb.activeSelf());
  // The warning can still name the lost target by its path, although the object no longer exists.
  EXPECT_TRUE(captured.Contains(Level::Warning,
                                "The call `Level/Room/Shade` GameObject.SetActive was skipped: its target is gone."));
  EXPECT_TRUE(captured.Contains("END REACTION `Room`-`Lamp`-`switch`."));
}

// The opening itself is played in a running game (the sample's close-ups and their scripts); here:
// what is read, and that a run with no controller to ask fails rather than finishing as if opened.
TEST(FlowReactions, SceneReactionsReadTheirFieldsAndFailWithoutASceneController) {
  // The first operation opens a close-up by scene path, the second closes one by scene type; the
  // two failure messages differ accordingly.
  LoadedRoom room(R"({"objects": [{"name": "Level", "children": [{"name": "Room", "children": [
    {"name": "Lamp", "components": [{"type": "InteractableDouble", "onClick": [
      {"type": "Operation", "description": "look", "reactionCollection": {"reactions": [
        {"type": "ZoomAtReaction", "openZoom": true, "scene": {"scene": "Assets/Game/Scenes/Chain.scene"}},
        {"type": "DebugReaction", "message": "never"}]}},
      {"type": "Operation", "reactionCollection": {"reactions": [
        {"type": "ZoomAtReaction", "closeZoom": true, "sceneType": "InnerZoom"},
        {"type": "SceneReaction", "scene": {"scene": "Assets/Game/Scenes/Slots.scene"}, "withLoader": true}]}}]}]}]}]}]})");
  const auto& first = room.lamp->onClick[0]->reactionCollection->reactions;
  const auto& second = room.lamp->onClick[1]->reactionCollection->reactions;
  const auto* open = dynamic_cast<const ZoomAtReaction*>(first[0]);
  const auto* close = dynamic_cast<const ZoomAtReaction*>(second[0]);
  const auto* scene = dynamic_cast<const SceneReaction*>(second[1]);
  ASSERT_TRUE(open && close && scene);
  EXPECT_TRUE(open->openZoom);
  EXPECT_FALSE(open->closeZoom);
  // With `sceneType` left out, a zoom reaction falls back to Zoom, whereas the scene reaction
  // below falls back to Regular.
  EXPECT_EQ(open->sceneType, SceneType::Zoom);
  EXPECT_EQ(open->scene.ScenePath(), "Assets/Game/Scenes/Chain.scene");
  EXPECT_TRUE(close->closeZoom);
  EXPECT_EQ(close->sceneType, SceneType::InnerZoom);
  EXPECT_EQ(scene->sceneType, SceneType::Regular);
  EXPECT_TRUE(scene->withLoader);
  EXPECT_FALSE(open->IsOkWhenWillNotFinishInAZoom());
  EXPECT_FALSE(scene->IsOkWhenWillNotFinishInAZoom());

  log::CaptureSink captured;
  EXPECT_TRUE(room.lamp->onClick[0]->CheckAndReact(*room.lamp, nullptr));
  // The failed reaction ends the chain, so the message after it is not reached.
  EXPECT_FALSE(captured.Contains("never"));
  EXPECT_TRUE(captured.Contains(Level::Exception,
                                "cannot open or close `Assets/Game/Scenes/Chain.scene`: there is no scene controller"));
  captured.Clear();
  EXPECT_TRUE(room.lamp->onClick[1]->CheckAndReact(*room.lamp, nullptr));
  // No scene path was given for closing, so the error describes its target by type instead.
  EXPECT_TRUE(captured.Contains(Level::Exception,
                                "cannot open or close the open InnerZoom scene: there is no scene controller"));
}

// With neither `openZoom` nor `closeZoom` set, the reaction has no scene to change. It therefore
// finishes normally even though this room has no scene controller, and clearing the bubbles is its
// visible effect.
TEST(FlowReactions, AZoomReactionClearsTheSpeechBubblesShown) {
  LoadedRoom room(R"({"objects": [{"name": "Level", "children": [{"name": "Room", "children": [
    {"name": "Lamp", "components": [{"type": "InteractableDouble", "onClick": [
      {"type": "Operation", "description": "look", "reactionCollection": {"reactions": [
        {"type": "ZoomAtReaction"}]}}]}]}]}]}, {"name": "Bubbles"}]})");
  auto& bubbles = room.scene.Find("Bubbles")->AddComponent<speech::SpeechBubbleDisplay>();
  room.engine.Tick(0.1f);
  bubbles.Add(nullptr, "Hello?");
  bubbles.Add(nullptr, "Anyone there?");
  // The scene text gives the reaction no reference to the display, so the lookup through the
  // engine has to lead to this one; otherwise the count below would prove nothing.
  ASSERT_EQ(speech::SpeechBubbleDisplay::Find(room.engine), &bubbles);
  log::CaptureSink captured;
  EXPECT_TRUE(room.lamp->onClick[0]->CheckAndReact(*room.lamp, nullptr));
  EXPECT_EQ(bubbles.count(), 0u);
  EXPECT_TRUE(captured.Contains("END REACTION `Room`-`Lamp`-`look`."));
}

// Each case pairs one faulty operation with the exact field path and a piece of the problem text
// that the error must carry.
TEST(FlowReactions, BadContentIsALoadErrorAtItsPlace) {
  struct Case {
    std::string operation;
    std::string field;
    std::string problem;
  };
  // Some rules depend on other fields: a `uniqueId` is demanded with `playOnce`, and a zoom's
  // `scene` with `openZoom`. A `SceneReaction` reports a missing scene without any such flag.
  const Case cases[] = {
      {R"({"type": "Operation", "playOnce": true})", "onClick[0].uniqueId", "a play-once operation needs a uniqueId"},
      {R"({"type": "Operation", "operationType": "OnTap"})", "onClick[0].operationType", "unknown value `OnTap`"},
      {R"({"type": "Operation", "reactionCollection": {"type": "ReactionCollection", "reactions": [
          {"type": "DelayReaction", "delay": 2}]}})",
       "onClick[0].reactionCollection.reactions[0].delay", "unknown field"},
      {R"({"type": "Operation", "reactionCollection": {"reactions": [{"type": "ZoomAtReaction", "openZoom": true}]}})",
       "onClick[0].reactionCollection.reactions[0].scene", "a close-up to open needs its scene"},
      {R"({"type": "Operation", "reactionCollection": {"reactions": [
          {"type": "ZoomAtReaction", "closeZoom": true, "sceneType": "Closet"}]}})",
       "onClick[0].reactionCollection.reactions[0].sceneType", "Closet"},
      {R"({"type": "Operation", "reactionCollection": {"reactions": [{"type": "SceneReaction"}]}})",
       "onClick[0].reactionCollection.reactions[0].scene", "missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // The operation becomes the sole entry of `onClick`, which is why the expected paths begin
    // with `onClick[0]`. Lamp can stand at the top level because loading throws before the
    // constructor looks for it.
    const std::string text =
        R"({"objects": [{"name": "Lamp", "components": [{"type": "InteractableDouble", "onClick": [)" + c.operation +
        "]}]}]}";
    try {
      LoadedRoom room(text);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const content::LoadError& error) {
      EXPECT_EQ(error.file(), "Assets/Game/Scenes/Room.scene");
      EXPECT_EQ(error.field(), c.field);
      // File and field must match exactly, but the problem need only contain the text; for the bad
      // scene type, naming `Closet` is enough.
      EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.problem();
    }
  }
}

}  // namespace
}  // namespace orvo
