/*
 * Checks reactions that show, play, report or open something, each by the trace it leaves: an
 * event, a log line, an opened address, a changed component or a call on the camera. Most tests
 * build a Stage, configure a reaction and pass it to Run, which initialises it and runs it for a
 * button in the scene Hall. The CameraIReaction tests instead call React directly with a recording
 * camera and invoke the returned callback by hand. Handlers on the shared GameEvents are removed
 * before the recorded results are compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/message_board_view.h"
#include "dialogue/terminal_view.h"
#include "framework/event_data.h"
#include "frontend/game_action.h"
#include "framework/framework_events.h"
#include "framework/game_events.h"
#include "interaction/interactable.h"
#include "inventory/item.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "platform/online/play_games.h"
#include "content/camera2d_types.h"
#include "platform/camera2d/camera_rig2d.h"
#include "platform/engine/camera.h"
#include "player/camera.h"
#include "player/camera_pivot_point.h"
#include "reactions/camera_reactions.h"
#include "reactions/device_reactions.h"
#include "reactions/flow_reactions.h"
#include "interaction/operation.h"
#include "interaction/reaction_collection.h"
#include "reactions/outside_reactions.h"
#include "scenes/chapter.h"
#include "object_interactable.h"

namespace orvo {
namespace {


// The order of the members is part of the setup: engine makes the scene, the scene makes the
// button, and clicked is built on the button. Moving one above what it uses would read an
// uninitialised member.
struct Stage {
  Stage() : button(scene.CreateObject("Devices").CreateChild("Button")), clicked(button, "Hall") {
    clicked.dispatcher = &dispatcher;
  }
  // Runs a reaction; true when it finished at once.
  bool Run(AReaction& reaction, const std::string& description = "press") {
    // Initialises on each call, so one reaction can be run repeatedly on a stage. An exception
    // from React passes through to the test.
    reaction.ForceInitialize([] { return true; }, &events);
    return reaction.React(&clicked, description).State() == PromiseState::Resolved;
  }
  engine::Engine engine;
  engine::Scene& scene = engine.scenes().CreateScene("Hall");
  engine::GameObject& button;
  mediation::Dispatcher dispatcher;
  GameEvents& events = GameEvents::current();
  reactions_test::ObjectInteractable clicked;
  // Records from construction on, so the messages of several runs pile up in it.
  log::CaptureSink log;
};

// Every reaction whose whole effect lies outside the camera: it finishes at once (the collection
// does not wait), and says whether a zoom may cut its run short.
struct ShapeCase {
  const char* name;
  // Takes the stage because some reactions need a component on its button before they can run.
  std::function<std::unique_ptr<AReaction>(Stage&)> make;
  bool okInAZoom;
};

TEST(PresentationReactions, EachFinishesAtOnceAndAnswersTheZoomQuestion) {
  // Static, so the lambdas in the table can take its address without capturing it.
  static Item key;
  const ShapeCase cases[] = {
      {"MessageBoardReaction",
       [](Stage& s) {
         auto r = std::make_unique<MessageBoardReaction>();
         r->receiver = engine::Handle<MessageBoardView>(&s.button.AddComponent<MessageBoardView>());
         return r;
       },
       true},
      {"TerminalReaction",
       [](Stage& s) {
         auto r = std::make_unique<TerminalReaction>();
         r->terminal = engine::Handle<TerminalView>(&s.button.AddComponent<TerminalView>());
         return r;
       },
       false},
      {"UIHintReaction",
       [](Stage&) {
         auto r = std::make_unique<UIHintReaction>();
         r->item = &key;
         return r;
       },
       false},
      {"MusicReaction", [](Stage&) { return std::make_unique<MusicReaction>(); }, true},
      {"TrackReaction", [](Stage&) { return std::make_unique<TrackReaction>(); }, true},
      {"AchievementReaction", [](Stage&) { return std::make_unique<AchievementReaction>(); }, false},
      {"AnalyticsReaction", [](Stage&) { return std::make_unique<AnalyticsReaction>(); }, false},
      {"OpenLinkReaction",
       [](Stage&) {
         auto r = std::make_unique<OpenLinkReaction>();
         r->linkToOpen = "https://example.org/";
         return r;
       },
       true},
  };
  for (const ShapeCase& c : cases) {
    // A new stage for each row keeps the components added to the button for one reaction away from
    // the next.
    Stage stage;
    std::unique_ptr<AReaction> reaction = c.make(stage);
    EXPECT_TRUE(stage.Run(*reaction)) << c.name;
    EXPECT_EQ(reaction->IsOkWhenWillNotFinishInAZoom(), c.okInAZoom) << c.name;
  }
  EXPECT_TRUE(TrackReaction().CanRunInEditor());
  EXPECT_FALSE(AnalyticsReaction().CanRunInEditor());
}

// The steps change the text one after another. Appending makes "1234" of "12" and "34", and
// setting then replaces it all by "34"; in the other order the label would stand there twice,
// "3434".
TEST(MessageBoardReaction, RunsItsStepsInOrderAndAppendThenSetLeavesTheLabelOnce) {
  Stage stage;
  auto& board = stage.button.AddComponent<MessageBoardView>();
  board.currentText = "12";
  MessageBoardReaction reaction;
  reaction.receiver = engine::Handle<MessageBoardView>(&board);
  reaction.textToSend = "34";
  reaction.append = true;
  reaction.set = true;
  stage.Run(reaction);
  EXPECT_EQ(board.currentText, "34");

  MessageBoardReaction clearAndAppend;
  clearAndAppend.receiver = reaction.receiver;
  clearAndAppend.textToSend = "5";
  // Clearing comes before appending: "34" becomes empty and then "5". The reverse would leave
  // nothing.
  clearAndAppend.clear = true;
  clearAndAppend.append = true;
  clearAndAppend.disable = true;
  stage.Run(clearAndAppend);
  EXPECT_EQ(board.currentText, "5");
  EXPECT_FALSE(board.isEnabled);
  // A reaction counts as null when it has no receiver.
  EXPECT_TRUE(reaction.IsNull() == false && MessageBoardReaction().IsNull());
}

// Runs the same reaction twice. In the first run the submit meets a disabled board and is dropped,
// and the board is enabled afterwards; the second run finds it enabled and the submit goes
// through.
TEST(MessageBoardReaction, SubmitOnADisabledBoardRunsNothing) {
  Stage stage;
  auto& board = stage.button.AddComponent<MessageBoardView>();
  DebugReaction said;
  said.message = "The board was submitted.";
  said.ForceInitialize([] { return true; }, &stage.events);
  // The chain from board to message is operation, collection, debug reaction. The links are plain
  // pointers to locals, so these must live until the last run.
  ReactionCollection collection;
  collection.reactions.push_back(&said);
  Operation submitted;
  submitted.description = "submitted";
  submitted.reactionCollection = &collection;
  board.onSubmitCollection.push_back(&submitted);
  MessageBoardReaction submit;
  submit.receiver = engine::Handle<MessageBoardView>(&board);
  submit.submit = true;
  submit.enable = true;  // enabling comes after the submit
  board.SetEnable(false);
  stage.Run(submit);
  EXPECT_TRUE(board.isEnabled);
  EXPECT_THAT(stage.log.Texts(), ::testing::Not(::testing::Contains("The board was submitted.")));
  stage.Run(submit);
  EXPECT_THAT(stage.log.Texts(), ::testing::Contains("The board was submitted."));
}

// Both steps are asked for in one run: the input is handled first, then the menu is left for the
// game. Neither screen declares any inputs, so the only trace of Up is the log line.
TEST(TerminalReaction, SendsTheInputToTheCurrentScreenThenChangesTheScreen) {
  Stage stage;
  auto& menu = stage.button.CreateChild("Menu").AddComponent<TerminalScreen>();
  auto& game = stage.button.CreateChild("Game").AddComponent<TerminalScreen>();
  auto& terminal = stage.button.AddComponent<TerminalView>();
  terminal.ChangeScreen(&menu);

  TerminalReaction reaction;
  reaction.terminal = engine::Handle<TerminalView>(&terminal);
  reaction.setInput = true;
  reaction.input = Input::Up;
  reaction.changeScreen = true;
  reaction.screen = engine::Handle<TerminalScreen>(&game);
  stage.Run(reaction);
  EXPECT_THAT(stage.log.Texts(), ::testing::Contains(::testing::HasSubstr(
                                     "No action for input Up declared in inputs for screen TerminalScreen")));
  EXPECT_EQ(terminal.currentScreen(), &game);
  // Changing the screen also switches the objects: the old one is made inactive and the new one
  // active.
  EXPECT_FALSE(menu.gameObject().activeSelf());
  EXPECT_TRUE(game.gameObject().activeSelf());
}

// With both flags set the hint is shown and then hidden, so it does not stay up. The text is
// passed as the label key, without translation.
TEST(UIHintReaction, ShowAndHideInOneRunShowThenHide) {
  Stage stage;
  Item key;
  std::vector<std::string> seen;
  const HandlerId shown =
      stage.events.ItemHintShow.Add([&](const Item&, const std::string& text) { seen.push_back("show " + text); });
  const HandlerId hidden = stage.events.ItemHintHide.Add([&](const Item&) { seen.push_back("hide"); });
  UIHintReaction reaction;
  reaction.item = &key;
  reaction.hintText = "label.key.hint";
  reaction.show = true;
  reaction.hide = true;
  stage.Run(reaction);
  stage.events.ItemHintShow.Remove(shown);
  stage.events.ItemHintHide.Remove(hidden);
  EXPECT_EQ(seen, (std::vector<std::string>{"show label.key.hint", "hide"}));
  EXPECT_TRUE(reaction.IsNull());
}

TEST(UIHintReaction, OnActionIconsShowsAndHidesTheHintOfItsAction) {
  Stage stage;
  GameAction look;
  std::vector<std::string> seen;
  // Any pointer other than look's, null included, is recorded as "every".
  const auto name = [&](const GameAction* action) { return std::string(action == &look ? "look" : "every"); };
  const HandlerId shown = stage.events.ActionIconHintShow.Add(
      [&](const GameAction* action, const std::string& text) { seen.push_back("show " + name(action) + " " + text); });
  const HandlerId hidden =
      stage.events.ActionIconHintHide.Add([&](const GameAction* action) { seen.push_back("hide " + name(action)); });
  UIHintReaction reaction;
  reaction.targetType = TargetType::UIActionIcon;
  reaction.gameAction = &look;
  reaction.hintText = "label.look.hint";
  reaction.show = true;
  EXPECT_TRUE(stage.Run(reaction));
  // No game action is given here, so the event carries null and the hide applies to all action
  // icons.
  UIHintReaction every;
  every.targetType = TargetType::UIActionIcon;
  every.hide = true;
  EXPECT_TRUE(stage.Run(every));
  stage.events.ActionIconHintShow.Remove(shown);
  stage.events.ActionIconHintHide.Remove(hidden);
  EXPECT_EQ(seen, (std::vector<std::string>{"show look label.look.hint", "hide every"}));
}

// The scene in the event is the name given to the interactable, Hall; only the type and the
// details come from the reaction.
TEST(AnalyticsReaction, RaisesItsEventWithTheScenesName) {
  Stage stage;
  std::vector<std::string> seen;
  const HandlerId id = stage.events.AddToAnalytics.Add(
      [&](AnalyticsEventType type, const std::string& scene, const std::string& details) {
        seen.push_back(AnalyticsEventTypeName(type) + " " + scene + " " + details);
      });
  AnalyticsReaction reaction;
  reaction.eventType = AnalyticsEventType::TutorialCompleted;
  reaction.optionalAnalyticsDetails = "keypad";
  stage.Run(reaction);
  stage.events.AddToAnalytics.Remove(id);
  EXPECT_EQ(seen, (std::vector<std::string>{"TutorialCompleted Hall keypad"}));
}

// Both links reach the application, which accepts the web one and refuses the file one. The
// announcement follows the acceptance, so the listener hears of one link.
TEST(OpenLinkReaction, OpensWebLinksAndAnnouncesOnlyWhatItOpened) {
  Stage stage;
  std::vector<std::string> contexts;
  stage.dispatcher.AddListener(FrameworkEvents::USER_OPENED_LINK,
                               [&](const UserOpenedLinkEventData& data) { contexts.push_back(data.context); });
  OpenLinkReaction web;
  web.linkToOpen = "https://example.org/studio";
  stage.Run(web, "Read the poster");
  OpenLinkReaction local;
  local.linkToOpen = "file:///etc/passwd";
  stage.Run(local, "Read the poster");
  const auto& opened = stage.engine.application().openedUrls();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_TRUE(opened[0].accepted);
  EXPECT_FALSE(opened[1].accepted);
  // The context is put together from the scene, the path of the clicked object and the description
  // of the run, which shows where the player found the link.
  EXPECT_EQ(contexts, (std::vector<std::string>{"`Hall`-`Devices/Button`-`Read the poster`"}));
}

// The platform decides which identifier is used: the bundle id on Android, the Apple id on the
// iPhone. Any other, such as the Linux editor, is an error and opens nothing.
TEST(RateGameReaction, OpensTheStorePageOfThePlatformItRunsOn) {
  OtherGameMetadata game;
  game.appleAppId = "123456";
  game.bundleId = "com.orvo.demo";
  struct Case {
    engine::RuntimePlatform platform;
    const char* url;
  };
  const Case cases[] = {
      {engine::RuntimePlatform::Android, "https://play.google.com/store/apps/details?id=com.orvo.demo"},
      {engine::RuntimePlatform::IPhonePlayer, "https://apps.apple.com/app/id123456"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::PlatformName(c.platform)));
    Stage stage;
    stage.engine.application().SetPlatform(c.platform);
    RateGameReaction reaction;
    reaction.WhichGame = &game;
    EXPECT_TRUE(stage.Run(reaction));
    const auto& opened = stage.engine.application().openedUrls();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].url, c.url);
    EXPECT_TRUE(opened[0].accepted);
  }
  // The run fails with its reason inside the reaction's error.
  const auto failure = [](Stage& stage, RateGameReaction& reaction) {
    // Stays empty if nothing is thrown, and then the HasSubstr checks fail, so a run that wrongly
    // succeeds is noticed.
    std::string reasons;
    try {
      stage.Run(reaction);
    } catch (const std::exception& error) {
      // Walks down the chain of nested exceptions and adds one line for each. It is a
      // std::function because it has to call itself.
      std::function<void(const std::exception&)> collect = [&](const std::exception& e) {
        reasons += std::string(e.what()) + "\n";
        try {
          // Does nothing when no exception is nested inside, which ends the recursion.
          std::rethrow_if_nested(e);
        } catch (const std::exception& inner) {
          collect(inner);
        }
      };
      collect(error);
    }
    return reasons;
  };
  Stage editor;
  editor.engine.application().SetPlatform(engine::RuntimePlatform::LinuxEditor);
  RateGameReaction onEditor;
  onEditor.WhichGame = &game;
  EXPECT_THAT(failure(editor, onEditor), ::testing::HasSubstr("Platform unhandled: LinuxEditor"));
  EXPECT_TRUE(editor.engine.application().openedUrls().empty());
  Stage stage;
  RateGameReaction nothing;
  EXPECT_THAT(failure(stage, nothing), ::testing::HasSubstr("has no game to rate"));
}

// One reaction is run before and after signing in. The first run must not call the service at all,
// just log that nobody is signed in; the second reports the progress and logs the answer.
TEST(AchievementReaction, ReportsOnlyForASignedInPlayer) {
  auto playGames = std::make_shared<online::HeadlessPlayGames>();
  online::PlayGames::Install(playGames);
  Achievement first;
  first.googlePlayID = "CgkI_first";
  Stage stage;
  AchievementReaction reaction;
  reaction.achievement = &first;
  stage.Run(reaction);
  EXPECT_TRUE(playGames->calls().empty());
  EXPECT_THAT(stage.log.Texts(), ::testing::Contains(
                                     "Achievement reaction, play games is authenticated? false, social is authenticated? false"));
  // Sets what the next sign-in will answer; the player counts as signed in only after the
  // Authenticate call below.
  playGames->SetOutcome(online::SignInStatus::Success);
  playGames->Authenticate(online::SignInInteractivity::NoPrompt, [](online::SignInStatus) {});
  stage.Run(reaction);
  EXPECT_THAT(playGames->operations(), ::testing::Contains("ReportProgress"));
  EXPECT_THAT(stage.log.Texts(),
              ::testing::Contains("Achievement CgkI_first reported progress 100.0f with response true."));
  // Takes the shared service out again, so that later tests do not find a signed-in player.
  online::PlayGames::Install(nullptr);
}

// A camera that keeps its cinematic targets and how it was told to play them.
class RecordingCamera final : public ICamera {
 public:
  void SetCinematicsEndDuration(float) override {}
  void CinematicsStop() override {
    playing = false;
    calls.push_back("stop");
  }
  void CinematicsTargetsClear() override {
    targets = 0;
    calls.push_back("clear");
  }
  bool CinematicsIsPlaying() const override { return playing; }
  // Leaves the number of targets alone, so a test sets it by hand when it wants the cinematics to
  // have run out.
  void CinematicsGoToNextTarget() override { calls.push_back("next"); }
  void CinematicsPlay() override {
    playing = true;
    calls.push_back("play");
  }
  // Counts the target and keeps its numbers. std::to_string writes six decimals, which is why a
  // time of 0.5 is expected as "0.500000".
  void AddCinematicTarget(const ICameraPivotPoint&, float time, EaseType, float hold, float zoom) override {
    ++targets;
    calls.push_back("add " + std::to_string(time) + " " + std::to_string(hold) + " " + std::to_string(zoom));
  }
  engine::Vector3 GetCinematicsTargetPosition(int) const override { return {}; }
  int GetCinematicsTargetsCount() const override { return targets; }
  engine::Event<>& OnCinematicFinished() override { return finished; }
  engine::Event<>& OnCinematicStarted() override { return started; }

  bool playing = false;
  int targets = 0;
  std::vector<std::string> calls;
  engine::Event<> finished, started;
};

class Point final : public ICameraPivotPoint {
 public:
  bool IsConnectedToPlayer() const override { return false; }
  // Throws, so a move that asks the point for its transform fails the test.
  engine::Transform& GetTransform() const override { throw std::logic_error("not asked"); }
  engine::Vector3 GetPosition() const override { return {}; }
};

// The first move adds its target and plays. The second finds the camera playing, so it adds its
// target and goes on to it instead of starting again. The hold of -1 is the reaction's default.
TEST(CameraIReaction, ASecondMoveWhilePlayingGoesOnToItsTargetAndWaitsItsTime) {
  RecordingCamera camera;
  Point point;
  CameraIReaction move;
  move.camera = &camera;
  move.cameraPoint = &point;
  move.time = 0.5f;
  move.zoom = 1.5f;
  move.waitTillFinish = true;
  DTOReactionResult first = move.React();
  DTOReactionResult second = move.React();
  EXPECT_FLOAT_EQ(first.delayTime, 0.5f);
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"add 0.500000 -1.000000 1.500000", "play",
                                                      "add 0.500000 -1.000000 1.500000", "next"}));
  camera.calls.clear();
  // Two targets have been added and none taken away, so the first callback must not stop a camera
  // that the second move still uses.
  first.callback();
  EXPECT_TRUE(camera.calls.empty()) << "targets remain: the cinematics go on";
  // With no targets left the callback ends the cinematics, stopping first and clearing afterwards.
  camera.targets = 0;
  second.callback();
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"stop", "clear"}));
  move.waitTillFinish = false;
  // Without waiting the delay is 0, although time is still 0.5.
  EXPECT_FLOAT_EQ(move.React().delayTime, 0);
}

TEST(CameraIReaction, StoppingStopsOnlyPlayingCinematicsAndClearsTheirTargets) {
  RecordingCamera camera;
  CameraIReaction stop;
  stop.camera = &camera;
  stop.whatToDo = CameraWhatToDo::StopCinematics;
  stop.time = 2;
  stop.waitTillFinish = true;
  // Nothing is playing, so the camera is not called, yet the wait of 2 seconds is still returned.
  EXPECT_FLOAT_EQ(stop.React().delayTime, 2);
  EXPECT_TRUE(camera.calls.empty());
  camera.playing = true;
  camera.targets = 3;
  stop.React();
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"stop", "clear"}));
  EXPECT_EQ(camera.targets, 0);
}

}  // namespace
}  // namespace orvo

namespace orvo {
namespace {

// Sets every group of options in one run and reads the rig afterwards without a tick, so the
// changes must all have been made at once.
TEST(CameraReaction, SetsTheRigsSmoothnessItsOneTargetAndShakesIt) {
  Stage stage;
  engine::GameObject& cameraObject = stage.scene.CreateObject("Main Camera");
  cameraObject.AddComponent<engine::Camera>();
  auto& rig = cameraObject.AddComponent<camera2d::CameraRig2D>();
  engine::GameObject& old = stage.scene.CreateObject("Old Target");
  // An earlier target, to show that changing the target replaces the list and does not add to it:
  // one entry remains, and it is the new one.
  rig.AddTarget(old.transform());
  engine::GameObject& target = stage.scene.CreateObject("Target");
  target.transform().SetPosition({3, 1, 0});
  content::ShakePresetRecord shake;

  CameraReaction reaction;
  reaction.horizontalFollowSmoothness = 0.5f;
  reaction.verticalFollowSmoothness = 0.25f;
  reaction.changeTarget = true;
  reaction.newTarget = engine::Handle<engine::Transform>(&target.transform());
  reaction.targetOffsetX = 1;
  reaction.moveInstantlyToTargetPosition = true;
  reaction.shake = true;
  reaction.shakeResource = &shake;
  EXPECT_TRUE(stage.Run(reaction));
  EXPECT_FLOAT_EQ(rig.horizontalFollowSmoothness, 0.5f);
  EXPECT_FLOAT_EQ(rig.verticalFollowSmoothness, 0.25f);
  ASSERT_EQ(rig.targets.size(), 1u);
  EXPECT_EQ(rig.targets[0].transform.Get(), &target.transform());
  EXPECT_FLOAT_EQ(rig.targets[0].offset.x, 1);
  // The focus has jumped to the target's own x of 3; the offset of 1 is kept with the target entry
  // and is not part of this value.
  EXPECT_FLOAT_EQ(rig.focus().x, 3);
  EXPECT_TRUE(rig.isShaking());
  EXPECT_FALSE(reaction.IsOkWhenWillNotFinishInAZoom());

  // This camera has no rig on its object, so the reaction has nothing to set and must fail instead
  // of passing in silence.
  CameraReaction noRig;
  noRig.ChangeCameraIfNotMain = engine::Handle<engine::Camera>(&stage.scene.CreateObject("Bare").AddComponent<engine::Camera>());
  EXPECT_THROW(stage.Run(noRig), std::exception);
}

}  // namespace
}  // namespace orvo
