// Remembered states in a whole game: the fixture tests/fixtures/remember started as the runner
// starts a game, its room opened and left through the scene controller, and opened again; and the
// program started again over the save it left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "framework/framework_context.h"
#include "framework/framework_events.h"
#include "framework/framework_root.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "interaction/interactable_view.h"
#include "interaction/invoke_event_data.h"
#include "interaction/operation_collection_extensions.h"
#include "interaction/remember_interactable_view.h"
#include "interaction/snapshot.h"
#include "reactions/game_reactions.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "remember_stage.h"
#include "runtime/game_session.h"
#include "scenes/scene_controller.h"
#include "state/game_state_parts.h"
#include "state/remembered_ids.h"
#include "state/remembered_states.h"
#include "state/remember_views.h"
#include "state/variables.h"
#include "support/temp_folder.h"

namespace orvo {
namespace {

using log::CaptureSink;
using log::Level;

constexpr float kStep = 0.1f;
const std::string kRoom = "Assets/Game/Scenes/Room.scene";
const std::string kHall = "Assets/Game/Scenes/Hall.scene";

class RememberGame {
 public:
  // With a data folder the save lies there; without one it is kept in memory.
  explicit RememberGame(const std::filesystem::path& data = {}) : session_(Options(data)) {
    GameSettings::ResetInstanceForTests();
    const auto first = session_.Start();
    Tick(2);
    if (!first->succeeded() || !SceneController::Instance())
      throw std::runtime_error("the fixture's persistent scene did not start: " + first->error());
  }
  ~RememberGame() { GameSettings::ResetInstanceForTests(); }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) session_.engine().Tick(kStep);
  }
  // Opens the scene through the controller and waits until it is open and the fade is over.
  void Open(const std::string& path) {
    SceneController& controller = *SceneController::Instance();
    controller.OpenScene(path, SceneType::Regular, false);
    for (int i = 0; i < 100 && !(controller.IsOpened(path) && !controller.isFading); ++i) Tick();
    if (!controller.IsOpened(path)) throw std::runtime_error("did not open " + path);
  }
  // Leaves the room for the hall and comes back.
  void VisitTheHall() {
    Open(kHall);
    Open(kRoom);
  }

  engine::GameObject& Object(const std::string& path) { return state_test::ObjectIn(session_.engine(), kRoom, path); }
  template <class T>
  T& Get(const std::string& path) {
    return state_test::ComponentIn<T>(session_.engine(), kRoom, path);
  }
  FrameworkContext& context() {
    for (FrameworkRoot* root : session_.engine().scenes().keepAliveScene().FindComponents<FrameworkRoot>())
      if (root->context()) return *root->context();
    throw std::logic_error("no started framework root");
  }
  IGameStateParts& state() { return context().injectionBinder().Get<IGameStateParts>(); }
  bool Console(const std::string& line) { return session_.engine().console().Run(line); }
  // What a save reaction announces before it saves.
  void BeforeSave() { context().dispatcher().Dispatch(FrameworkEvents::ON_BEFORE_SAVE); }

 private:
  static SessionOptions Options(const std::filesystem::path& data) {
    SessionOptions options;
    options.contentRoot = std::filesystem::path(ORVO_FIXTURES) / "remember";
    options.dataFolder = data;
    return options;
  }

  GameSession session_;
};

TEST(RememberGame, AHiddenObjectStaysHiddenAfterItsSceneIsClosedAndReopened) {
  RememberGame game;
  game.Open(kRoom);
  ASSERT_TRUE(game.Object("Furniture/Lamp").activeSelf());
  game.Get<RememberSceneObjectView>("Furniture/Lamp").ChangeByReaction(false);

  game.Open(kHall);
  EXPECT_THROW(game.Object("Furniture/Lamp"), std::runtime_error) << "the room is closed";
  EXPECT_EQ(game.state().RememberedStates().Retrieve(RememberLocation{"Room", "Lamp", "SceneObject"}), "0;x;x;x");

  game.Open(kRoom);
  EXPECT_FALSE(game.Object("Furniture/Lamp").activeSelf());
  EXPECT_TRUE(game.Get<RememberSceneObjectView>("Furniture/Lamp").WasInitialized());
}

TEST(RememberGame, AHiddenObjectStaysHiddenAfterTheProgramRestartsFromTheSave) {
  for (const bool saved : {true, false}) {
    SCOPED_TRACE(saved ? "saved" : "not saved");
    const test::TempFolder data;
    {
      RememberGame game(data.path());
      game.Open(kRoom);
      game.Get<RememberSceneObjectView>("Furniture/Lamp").ChangeByReaction(false);
      // Moved by other means: only the save's announcement stores that.
      game.Object("Furniture/Lamp").transform().SetPosition({-2, 0.5f, 0});
      game.Get<RememberSpriteView>("Furniture/Curtain").ChangeActive(false);
      game.Get<InteractableView>("Furniture/Switch").OnClick();
      if (saved) {
        ASSERT_TRUE(game.Console("Save"));
      }
    }
    RememberGame again(data.path());
    const CaptureSink log;
    again.Open(kRoom);
    EXPECT_EQ(again.Object("Furniture/Lamp").activeSelf(), !saved);
    EXPECT_EQ(again.Object("Furniture/Lamp").transform().position().x, saved ? -2 : 1);
    EXPECT_EQ(again.Get<engine::SpriteRenderer>("Furniture/Curtain").enabled(), !saved);
    again.Get<InteractableView>("Furniture/Switch").OnClick();
    EXPECT_EQ(log.Contains(Level::Information, "The switch clicks."), !saved) << "a play-once operation ran again";
    // A visit elsewhere does not undo it.
    again.VisitTheHall();
    EXPECT_EQ(again.Object("Furniture/Lamp").activeSelf(), !saved);
  }
}

// A save reaction run for the room's switchboard, a bound view of the game: its announcement makes
// the lamp store the move no reaction made, and the program started again finds it.
TEST(RememberGame, ASaveReactionStoresWhatWasMovedWithoutOneAndTheProgramStartedAgainFindsIt) {
  const test::TempFolder data;
  {
    RememberGame game(data.path());
    game.Open(kRoom);
    game.Object("Furniture/Lamp").transform().SetPosition({-2, 0.5f, 0});
    SaveGameReaction save;
    save.ForceInitialize([] { return true; }, &GameEvents::current());
    const CaptureSink log;
    EXPECT_EQ(save.React(&game.Get<InteractableView>("Switchboard"), "save").State(), PromiseState::Resolved);
    EXPECT_TRUE(log.Contains(Level::Information, "GAME IS BEING SAVED NOW"));
    EXPECT_TRUE(log.Texts(Level::Exception).empty() && log.Texts(Level::Error).empty()) << "the save failed";
  }
  RememberGame again(data.path());
  again.Open(kRoom);
  EXPECT_FLOAT_EQ(again.Object("Furniture/Lamp").transform().position().x, -2);
  EXPECT_FLOAT_EQ(again.Object("Furniture/Lamp").transform().position().y, 0.5f);
}

TEST(RememberGame, EveryKindOfStateComesBackWhenTheSceneOpensAgain) {
  RememberGame game;
  game.Open(kRoom);
  // What reactions would do, each through its remember view; the lamp's move is kept by a save.
  game.Object("Furniture/Lamp").transform().SetPosition({-2, 0.5f, 0});
  game.Get<RememberSpriteView>("Furniture/Curtain").ChangeActive(false);
  auto& clock = game.Get<engine::Animator>("Furniture/Clock");
  clock.SetTrigger("Chime");
  game.Get<RememberAnimatorView>("Furniture/Clock").AnimatorTriggerSet("Chime");
  game.Get<RememberInteractableView>("Furniture/Switch").ChangeActive(false);
  // Over a second for the clock's periodic store, then the save's announcement.
  game.Tick(12);
  ASSERT_TRUE(clock.GetCurrentAnimatorStateInfo(0).IsName("Ticking"));
  game.BeforeSave();
  // The candles share their name and so their state: whichever stores last speaks for both (here
  // the reaction's, after the save stored each of them as found).
  game.Get<RememberSceneObjectView>("Furniture/Left/Candle").ChangeByReaction(false);

  game.VisitTheHall();
  const engine::Vector3 lamp = game.Object("Furniture/Lamp").transform().position();
  EXPECT_FLOAT_EQ(lamp.x, -2);
  EXPECT_FLOAT_EQ(lamp.y, 0.5f);
  EXPECT_FALSE(game.Get<engine::SpriteRenderer>("Furniture/Curtain").enabled());
  EXPECT_TRUE(game.Get<engine::Animator>("Furniture/Clock").GetCurrentAnimatorStateInfo(0).IsName("Ticking"));
  EXPECT_FALSE(game.Get<InteractableView>("Furniture/Switch").IsEnabled());
  EXPECT_FALSE(game.Object("Furniture/Left/Candle").activeSelf());
  EXPECT_FALSE(game.Object("Furniture/Right/Candle").activeSelf());
}

// The switchboard's click runs the visual reactions that remember: an object and a sprite switched
// off, and the clock's trigger and bool set.
TEST(RememberGame, WhatTheVisualReactionsSwitchedComesBackAfterASaveAndWhenTheSceneOpensAgain) {
  RememberGame game;
  game.Open(kRoom);
  InteractableView& switchboard = game.Get<InteractableView>("Switchboard");
  const InvokeEventData click(OperationType::OnClick);
  OperationCollectionExtensions::CheckAndReact(&switchboard.onClick, switchboard, &click);
  game.Tick(12);
  ASSERT_FALSE(game.Object("Furniture/Lamp").activeSelf());
  ASSERT_TRUE(game.Get<engine::Animator>("Furniture/Clock").GetCurrentAnimatorStateInfo(0).IsName("Ticking"));
  game.BeforeSave();

  game.VisitTheHall();
  EXPECT_FALSE(game.Object("Furniture/Lamp").activeSelf());
  EXPECT_FALSE(game.Get<engine::SpriteRenderer>("Furniture/Curtain").enabled());
  const engine::Animator& clock = game.Get<engine::Animator>("Furniture/Clock");
  EXPECT_TRUE(clock.GetCurrentAnimatorStateInfo(0).IsName("Ticking"));
  EXPECT_TRUE(clock.GetBool("Wound"));
}

TEST(RememberGame, APlayOnceOperationRunsOnceWhateverTheSceneDoes) {
  RememberGame game;
  const CaptureSink log;
  game.Open(kRoom);
  game.Get<InteractableView>("Furniture/Switch").OnClick();
  game.Get<InteractableView>("Furniture/Switch").OnClick();
  game.VisitTheHall();
  game.Get<InteractableView>("Furniture/Switch").OnClick();
  const auto clicks = log.Texts(Level::Information);
  EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "The switch clicks."), 1);
  EXPECT_TRUE(game.state().RememberedIds().Contains("3f1c2a9e-5b7d-4e8a-9c61-2d4b8f0e7a15"));
}

TEST(RememberGame, TheSnapshotIsTakenHalfASecondInAndPutsTheRoomBack) {
  RememberGame game;
  game.Open(kRoom);
  Snapshot& snapshot = game.Get<Snapshot>("Furniture");
  Variables& story = game.state().CurrentStoryVariables();
  game.Tick(6);
  // The group and every object below it, the group first.
  ASSERT_EQ(snapshot.savedSceneObjectSnapshots.size(), 9u);
  EXPECT_EQ(snapshot.savedSceneObjectSnapshots.front().gameObject.Get(), &game.Object("Furniture"));
  EXPECT_TRUE(snapshot.savedVariables.empty());

  engine::GameObject& lamp = game.Object("Furniture/Lamp");
  lamp.transform().SetPosition({5, 5, 0});
  lamp.SetActive(false);
  lamp.GetComponent<engine::SpriteRenderer>()->color.a = 0.25f;
  story.SetState("room", "lampLit", true);
  snapshot.Restore(true);
  EXPECT_TRUE(lamp.activeSelf());
  EXPECT_FLOAT_EQ(lamp.transform().position().x, 1);
  EXPECT_FLOAT_EQ(lamp.GetComponent<engine::SpriteRenderer>()->color.a, 1);
  EXPECT_FALSE(story.GetState("room", "lampLit"));

  // Taken again with the lamp lit, the story variables come back lit.
  story.SetState("room", "lampLit", true);
  snapshot.TakeSnapshot();
  story.SetState("room", "lampLit", false);
  snapshot.Restore(false);
  EXPECT_TRUE(story.GetState("room", "lampLit"));
}

}  // namespace
}  // namespace orvo
