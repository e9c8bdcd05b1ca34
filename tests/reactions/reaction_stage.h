#pragma once
// A room built from text for the reaction families, on a real engine whose frames move the tweens,
// the physics and the timer service together (the timer reads the engine's scaled clock, as the
// game's timer view does). Its Button is the interactable; the reactions under test are the ones of
// its on-click operation "press". Records the room refers to come from a fixture folder.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/assets.h"
#include "content/engine_types.h"
#include "content/field_reader.h"
#include "content/load_error.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "interaction/interactable_double.h"
#include "interaction/interaction_types.h"
#include "interaction/invoke_event_data.h"
#include "interaction/operation.h"
#include "interaction/operation_collection_extensions.h"
#include "interaction/operation_types.h"
#include "interaction/reaction_collection.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "reactions/reaction_types.h"
#include "reactions/transform_reaction_types.h"
#include "reactions/visual_reaction_types.h"
#include "scenes/fade_types.h"
#include "services/timer_service.h"
#include "state/remember_types.h"

namespace orvo::test {

// Some line of the log is exactly `text`.
inline bool Logged(const log::CaptureSink& captured, const std::string& text) {
  const std::vector<std::string> texts = captured.Texts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// `reaction` with its WAIT (the waiting field's value) written as `wait`.
inline std::string WithWait(std::string reaction, bool wait) {
  return reaction.replace(reaction.find("WAIT"), 4, wait ? "true" : "false");
}

// The button whose on-click operation "press" runs `reactions` (a JSON list).
inline std::string PressButton(const std::string& reactions) {
  return R"({"name": "Button", "components": [{"type": "InteractableDouble", "onClick": [
    {"type": "Operation", "description": "press", "reactionCollection": {"type": "ReactionCollection",
     "reactions": )" + reactions + "}}]}]}";
}

// A scene of one root object "Room" holding `objects` (a JSON list's inside).
inline std::string RoomOf(const std::string& objects) {
  return R"({"objects": [{"name": "Room", "children": [)" + objects + "]}]}";
}

struct ReactionStage {
  static constexpr float kStep = 1.0f / 60;

  // `fixture`: the folder under tests/fixtures that records are read from.
  ReactionStage(const std::string& fixture, const std::string& sceneText)
      : assets(std::string(ORVO_FIXTURES) + "/" + fixture, registry) {
    content::RegisterEngineTypes(registry);
    RegisterOperationTypes(registry);
    RegisterInteractionTypes(registry);
    RegisterRememberTypes(registry);
    RegisterFlowReactionTypes(registry);
    RegisterTransformReactionTypes(registry);
    RegisterVisualReactionTypes(registry);
    RegisterFadeTypes(registry);
    registry.Component<InteractableDouble>("InteractableDouble", [](InteractableDouble& view, content::FieldReader& r) {
      r.Read("onClick", view.onClick);
    });
    loader.BuildFromText(scene, "Assets/Game/Scenes/Room.scene", sceneText);
    button = scene.Find("Room/Button")->GetComponent<InteractableDouble>();
    button->services = {&state, &timer, &scenes, nullptr};
  }

  void Frames(int count) {
    const std::vector<SceneType> open{SceneType::Regular};
    for (int i = 0; i < count; ++i) {
      engine.Tick(kStep);
      timer.Update(open);
    }
  }
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kStep))); }

  // Clicks the button: its operation runs its reactions.
  void Press() {
    const InvokeEventData click(OperationType::OnClick);
    OperationCollectionExtensions::CheckAndReact(&button->onClick, *button, &click);
  }
  ReactionCollection& collection() const { return *button->onClick.at(0)->reactionCollection; }
  template <class R>
  R& reaction(std::size_t index = 0) const {
    return dynamic_cast<R&>(*collection().reactions.at(index));
  }

  engine::GameObject& Object(const std::string& name) const { return *scene.Find("Room/" + name); }
  engine::Transform& At(const std::string& name) const { return Object(name).transform(); }
  template <class T>
  T& Get(const std::string& name) const {
    return *Object(name).GetComponent<T>();
  }

  content::TypeRegistry registry;
  content::Assets assets;
  engine::Engine engine;
  content::SceneLoader loader{engine, assets};
  engine::Scene& scene = engine.scenes().CreateScene("Room");
  StageCatalogue catalogue;
  GameStateDouble state{catalogue};
  ActiveSceneDouble scenes;
  TimerService timer{[this] { return static_cast<float>(engine.time().time); }};
  InteractableDouble* button = nullptr;
};

// Building `Room` from `sceneText` fails at the field `field` of the button's first reaction, with
// a problem that says `problem`.
template <class Room>
void ExpectRefused(const std::string& sceneText, const std::string& field, const std::string& problem) {
  try {
    Room room(sceneText);
    ADD_FAILURE() << "loaded";
  } catch (const content::LoadError& error) {
    EXPECT_EQ(error.file(), "Assets/Game/Scenes/Room.scene");
    EXPECT_EQ(error.objectPath(), "Room/Button (component 1, InteractableDouble)");
    EXPECT_EQ(error.field(), "onClick[0].reactionCollection.reactions[0]." + field);
    EXPECT_THAT(error.problem(), ::testing::HasSubstr(problem));
  }
}

}  // namespace orvo::test
