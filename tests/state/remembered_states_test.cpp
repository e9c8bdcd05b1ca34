/*
 * Checks the table that maps a scene name, object name and remember type to a state text, and its
 * saved JSON form. The saved form is two parallel lists, where the state at an index belongs to
 * the location at the same index, so order and equal length matter. A table must be started empty
 * or loaded before it accepts a state; after that it can be replaced by another load or emptied
 * when the story bundle changes, and it stays usable. States are opaque here: nothing in these
 * tests needs them to be well formed.
 */
#include "state/remembered_states.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "state/remembered_ids.h"

namespace orvo {
namespace {

using ::testing::HasSubstr;

// Three entries in the order the first test stores them. The animator's state is itself JSON, so
// it is saved as a string with its quotes escaped; the raw literals keep those backslashes as they
// are. Serialize is compared with this text exactly, so spacing and key order count.
constexpr const char* kSaved =
    R"({"locations":[{"sceneName":"Room","gameObjectName":"Lamp","rememberType":"SceneObject"},)"
    R"({"sceneName":"Room","gameObjectName":"Lamp","rememberType":"Sprite"},)"
    R"({"sceneName":"Hall","gameObjectName":"Clock","rememberType":"Animator"}],)"
    R"("rememberedComponents":["0;x;x;x","1","{\"parameterData\":\"\",\"layerWeightData\":\"\",\"stateData\":\"5,0.25|\"}"]})";

TEST(RememberedStates, TheSavedFormKeepsTheTablesOrderAndReadsBackTheSame) {
  // The scene and object names given here become the parts of the key, which is why the loaded
  // table below finds its entries through the same objects.
  engine::Engine engine;
  engine::GameObject& lamp = engine.scenes().CreateScene("Room").CreateObject("Lamp");
  engine::GameObject& clock = engine.scenes().CreateScene("Hall").CreateObject("Clock");
  RememberedStates states;
  states.InitializeEmpty();
  states.Store(lamp, RememberType::SceneObject, "x;x;x;x");
  states.Store(lamp, RememberType::Sprite, "1");
  states.Store(clock, RememberType::Animator, R"({"parameterData":"","layerWeightData":"","stateData":"5,0.25|"})");
  // Replacing a state keeps its place.
  states.Store(lamp, RememberType::SceneObject, "0;x;x;x");
  EXPECT_EQ(states.Serialize(), kSaved);

  RememberedStates loaded;
  loaded.Load(kSaved);
  EXPECT_EQ(loaded.Serialize(), kSaved);
  EXPECT_EQ(loaded.Retrieve(lamp, RememberType::SceneObject), "0;x;x;x");
  EXPECT_EQ(loaded.Retrieve(lamp, RememberType::Sprite), "1");
  EXPECT_EQ(loaded.Retrieve(lamp, RememberType::Animator), std::nullopt);
  EXPECT_EQ(loaded.Retrieve(RememberLocation{"Hall", "Clock", "Animator"}),
            R"({"parameterData":"","layerWeightData":"","stateData":"5,0.25|"})");
  // The text form leaves out the type, so the lamp's SceneObject and Sprite entries read alike in
  // messages although they are separate keys.
  EXPECT_EQ(RememberLocation::FromSceneObject(lamp, RememberType::Sprite).ToString(), "Room.Lamp");
}

// Names and states with every character JSON escapes: written as the JSON library writes the
// record, and read back as they were.
TEST(RememberedStates, AwkwardNamesAndStatesAreWrittenAsTheJsonLibraryWritesThem) {
  const std::vector<std::pair<RememberLocation, std::string>> stored = {
      {{"Say \"hi\"\\now", "tab\there", "SceneObject"}, "new\nline\r"},
      {{"ctl\x01\x1f\b\f", "Ünïcödé ✓ / <>&", "Sprite"}, R"({"stateData":"5,0.25|"})"},
      {{"", "", "Animator"}, ""},
  };
  RememberedStates states;
  states.InitializeEmpty();
  EXPECT_EQ(states.Serialize(), R"({"locations":[],"rememberedComponents":[]})");
  // The ordered variant keeps keys as inserted. The default JSON object sorts them and would put
  // gameObjectName before sceneName, so the exact comparison would fail.
  nlohmann::ordered_json locations = nlohmann::ordered_json::array();
  nlohmann::ordered_json components = nlohmann::ordered_json::array();
  for (const auto& [location, state] : stored) {
    states.Store(location, state);
    locations.push_back({{"sceneName", location.sceneName},
                         {"gameObjectName", location.gameObjectName},
                         {"rememberType", location.rememberType}});
    components.push_back(state);
  }
  const std::string saved = states.Serialize();
  EXPECT_EQ(saved, nlohmann::ordered_json({{"locations", locations}, {"rememberedComponents", components}}).dump());
  RememberedStates loaded;
  loaded.Load(saved);
  // Comparing the saved text alone could miss a fault in reading, so each state is also fetched by
  // its original location, including the one whose names and state are empty.
  for (const auto& [location, state] : stored) EXPECT_EQ(loaded.Retrieve(location), state) << location.ToString();
}

TEST(RememberedStates, MalformedSavedTextIsRefusedAndTheTableStays) {
  RememberedStates states;
  states.Load(kSaved);
  // Beyond wrong outer shapes, these cover a missing list of states, one location against no
  // states, a location lacking its type, and names, locations or states of the wrong JSON type.
  const char* const bad[] = {
      "",
      "[]",
      R"({"locations":{}})",
      R"({"locations":[{"sceneName":"Room","gameObjectName":"Lamp","rememberType":"Sprite"}]})",
      R"({"locations":[{"sceneName":"Room","gameObjectName":"Lamp","rememberType":"Sprite"}],"rememberedComponents":[]})",
      R"({"locations":[{"sceneName":"Room","gameObjectName":"Lamp"}],"rememberedComponents":["1"]})",
      R"({"locations":[{"sceneName":"Room","gameObjectName":7,"rememberType":"Sprite"}],"rememberedComponents":["1"]})",
      R"({"locations":["Room.Lamp"],"rememberedComponents":["1"]})",
      R"({"locations":[{"sceneName":"Room","gameObjectName":"Lamp","rememberType":"Sprite"}],"rememberedComponents":[1]})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    try {
      states.Load(text);
      ADD_FAILURE() << "loaded";
    } catch (const std::invalid_argument& error) {
      EXPECT_THAT(error.what(), HasSubstr("Remembered states: "));
      EXPECT_THAT(error.what(), HasSubstr(R"(; expected {"locations":[)"));
    }
    // The table must equal the one loaded before the loop after every refusal, so a load may not
    // clear or fill it before the whole text has been accepted.
    EXPECT_EQ(states.Serialize(), kSaved);
  }
  // Without locations the table is empty, whatever else the record holds.
  for (const char* empty : {"{}", R"({"locations":null,"rememberedComponents":["1"]})"}) {
    // Filled again each round, so that the zero below proves that the load emptied the table.
    states.Load(kSaved);
    states.Load(empty);
    EXPECT_EQ(states.size(), 0u);
    EXPECT_EQ(states.Serialize(), R"({"locations":[],"rememberedComponents":[]})");
  }
}

TEST(RememberedStates, NothingIsStoredBeforeTheTableIsStartedOrLoaded) {
  engine::Engine engine;
  engine::GameObject& lamp = engine.scenes().CreateScene("Room").CreateObject("Lamp");
  RememberedStates states;
  EXPECT_FALSE(states.IsInitialized());
  EXPECT_THROW(states.Store(lamp, RememberType::SceneObject, "0;x;x;x"), NotInitializedException);
  // Only storing demands a started table; looking up finds nothing and serializing gives the empty
  // record, both without throwing.
  EXPECT_EQ(states.Retrieve(lamp, RememberType::SceneObject), std::nullopt);
  EXPECT_EQ(states.Serialize(), R"({"locations":[],"rememberedComponents":[]})");
  states.InitializeEmpty();
  EXPECT_TRUE(states.IsInitialized());
  states.Store(lamp, RememberType::SceneObject, "0;x;x;x");
  EXPECT_EQ(states.size(), 1u);
}

TEST(RememberedStates, AStoryBundleChangeEmptiesTheTableAndTheRememberedIds) {
  RememberedStates states;
  states.Load(kSaved);
  RememberedIds ids;
  ids.Load(R"({"list":["lever-once"]})");
  // Neither object is passed to the event: both listen to the shared GameEvents instance, so
  // raising it there reaches every live table and id list.
  GameEvents::current().StoryBundleHasBeenChangedEvent(nullptr, nullptr);
  EXPECT_EQ(states.size(), 0u);
  EXPECT_FALSE(ids.Contains("lever-once"));
  // Both stay usable: the new story stores into them.
  EXPECT_TRUE(states.IsInitialized());
  states.Store(RememberLocation{"Attic", "Trunk", "SceneObject"}, "0;x;x;x");
  ids.Add("trunk-once");
  EXPECT_EQ(ids.Serialize(), R"({"list":["trunk-once"]})");

  // One that is gone hears nothing.
  { RememberedStates gone; }
  // A destroyed table must have stopped listening, or this call would reach a dead object. The
  // living one still hears it and loses the Attic entry, going from one state to none.
  GameEvents::current().StoryBundleHasBeenChangedEvent(nullptr, nullptr);
  EXPECT_EQ(states.size(), 0u);
}

}  // namespace
}  // namespace orvo
