// UI action buttons and their listeners in a running game: the reactions' switches and hints, the
// icon kept to the scenes it is meant for, and what a press does (or does not do).
#include "frontend/ui_action_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "frontend/ui_action_listener_view.h"
#include "frontend/widgets_game.h"
#include "platform/engine/animator.h"
#include "platform/engine/rich_text.h"

namespace orvo {
namespace {

using frontend_test::WidgetsGame;

// Holds a reference to a scene owned by the game, so it must be declared after the `WidgetsGame`
// and not outlive it. The scene is loaded beside the controller's own scenes and stays while those
// open and close.
struct Buttons {
  explicit Buttons(WidgetsGame& game) : scene(game.Load("Buttons")) {}
  UIActionView& Button(const std::string& name) { return WidgetsGame::Get<UIActionView>(scene, "HUD/" + name); }
  engine::Animator& Animator(const std::string& path) { return WidgetsGame::Get<engine::Animator>(scene, path); }
  bool Active(const std::string& name) { return scene.Find("HUD/" + name)->activeSelf(); }
  // "1" for each button whose object is active, in the order Start, Zoom, Once, Any.
  std::string ActiveSet() {
    std::string set;
    for (const char* name : {"Start Button", "Zoom Button", "Once Button", "Any Button"}) set += Active(name) ? "1" : "0";
    return set;
  }
  // Same order as `ActiveSet`, but it asks the view whether its icon shows. The two can differ: a
  // button's object may be active while its icon is hidden.
  std::string IconSet() {
    std::string set;
    for (const char* name : {"Start Button", "Zoom Button", "Once Button", "Any Button"})
      set += Button(name).IsIconShown() ? "1" : "0";
    return set;
  }
  // The action is taken from the loaded button, since events are matched to buttons by this
  // pointer.
  const GameAction* start() { return Button("Start Button").gameAction; }
  const GameAction* other() { return Button("Zoom Button").gameAction; }
  engine::Scene& scene;
};

TEST(UIActionView, EnableAndDisableTouchTheButtonsOfTheActionOrEveryOneForNoAction) {
  WidgetsGame game;
  Buttons buttons(game);
  // If both buttons shared one action, the steps below could not tell a targeted event from one
  // meant for the whole set.
  ASSERT_NE(buttons.start(), buttons.other());
  struct Step {
    bool enable;
    const GameAction* action;
    std::string active;
  };
  // The steps build on each other. Disabling the Start action takes `1111` to `0111`; disabling
  // Zoom's action then gives `0000`, which shows that Zoom, Once and Any share it. A null action
  // reaches the four buttons whatever their action is.
  const Step steps[] = {
      {false, buttons.start(), "0111"},
      {false, buttons.other(), "0000"},
      {true, buttons.other(), "0111"},
      {true, nullptr, "1111"},
      {false, nullptr, "0000"},
      {true, buttons.start(), "1000"},
  };
  for (const Step& step : steps) {
    if (step.enable)
      GameEvents::current().EnableActionIconsEvent(step.action);
    else
      GameEvents::current().DisableActionIconsEvent(step.action);
    EXPECT_EQ(buttons.ActiveSet(), step.active) << (step.enable ? "enable " : "disable ") << step.action;
  }
}

TEST(UIActionView, HintShowsForItsOwnActionOnlyAndHidesEmpty) {
  WidgetsGame game;
  Buttons buttons(game);
  UIActionView& button = buttons.Button("Start Button");
  engine::RichText& label = WidgetsGame::Get<engine::RichText>(buttons.scene, "HUD/Start Button/Hint");
  // Hidden as the button was made.
  EXPECT_FALSE(button.IsHintShown());
  EXPECT_FALSE(label.enabled());
  EXPECT_EQ(label.text, "");

  // An event for another action must leave both the switch and the text alone, so the label is
  // still hidden here.
  GameEvents::current().ActionIconHintShowEvent(buttons.other(), "not mine");
  EXPECT_FALSE(button.IsHintShown());
  GameEvents::current().ActionIconHintShowEvent(buttons.start(), "Press here");
  EXPECT_TRUE(button.IsHintShown());
  EXPECT_TRUE(label.enabled());
  EXPECT_EQ(label.text, "Press here");
  // A hide for another action must not take this button's hint down.
  GameEvents::current().ActionIconHintHideEvent(buttons.other());
  EXPECT_TRUE(button.IsHintShown());
  GameEvents::current().ActionIconHintHideEvent(buttons.start());
  EXPECT_FALSE(button.IsHintShown());
  EXPECT_FALSE(label.enabled());
  // Hiding also empties the text, so an old hint cannot reappear with the next show.
  EXPECT_EQ(label.text, "");
}

TEST(UIActionView, IconsFollowTheScenesTheyAreMeantFor) {
  WidgetsGame game;
  Buttons buttons(game);
  // Start: regular scenes; Zoom: close-ups; Once: disabled on regular start; Any: everywhere.
  struct Step {
    std::string what;
    std::string icons;
  };
  // The rows run in order in one game. In Hall the Start and Any icons show, `1001`; opening
  // Drawer over it swaps Start for Zoom, `0101`; closing the zoom brings back `1001`. A cutscene
  // or the main menu leaves Any alone, `0001`.
  const std::vector<Step> steps = {
      {"open Hall", "1001"},  {"open Drawer", "0101"}, {"close Zoom", "1001"},
      {"open Intro", "0001"}, {"open Menu", "0001"},   {"open Hall", "1001"},
  };
  for (const Step& step : steps) {
    if (step.what == "open Hall") game.Open("Hall", SceneType::Regular);
    if (step.what == "open Drawer") game.Open("Drawer", SceneType::Zoom);
    if (step.what == "open Intro") game.Open("Intro", SceneType::Cutscene);
    if (step.what == "open Menu") game.Open("Menu", SceneType::MainMenu);
    if (step.what == "close Zoom") game.Close(SceneType::Zoom);
    // The once-button's object went with the first regular scene.
    EXPECT_EQ(buttons.ActiveSet(), "1101") << step.what;
    // Compared with the fixed `1101` above, this shows that following scenes switches the icon and
    // not the object: in Hall the Zoom button's object is active while its icon is hidden.
    EXPECT_EQ(buttons.IconSet(), step.icons) << step.what;
  }
}

TEST(UIActionView, APressCountsOnlyInItsStateAndStartsTheListenersOfItsAction) {
  WidgetsGame game;
  Buttons buttons(game);
  std::vector<const GameAction*> raised;
  // The handler refers to `raised` by reference, so it is removed at the end of the test, before
  // that vector goes away.
  const auto id = GameEvents::current().UIAction.Add([&](UIActionType type, const GameAction* action) {
    EXPECT_EQ(type, UIActionType::StartController);
    raised.push_back(action);
  });
  UIActionView& button = buttons.Button("Start Button");
  engine::Animator& animator = buttons.Animator("HUD/Start Button");
  engine::Animator& machine = buttons.Animator("Machine");
  engine::Animator& other = buttons.Animator("Other Machine");

  // Waiting: not the state a press counts in; no trigger, no action.
  button.Press();
  // Frames are run so that a trigger wrongly set by the press would have had time to move the
  // button or the machine.
  game.Tick(2);
  EXPECT_TRUE(raised.empty());
  EXPECT_FALSE(animator.GetBool("Pressed"));
  EXPECT_TRUE(machine.GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  animator.SetBool("Ready", true);
  game.Tick(2);
  ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Pressable"));
  button.Press();
  // Checked before a tick: the press raises the event within the call, and exactly once.
  EXPECT_EQ(raised, std::vector<const GameAction*>{buttons.start()});
  game.Tick(10);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Pushed"));
  EXPECT_TRUE(machine.GetCurrentAnimatorStateInfo(0).IsName("Running"));
  // The other machine hears the same event but listens for another action, so it stays idle.
  EXPECT_TRUE(other.GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  // A start while the machine runs is not kept for later.
  GameEvents::current().UIActionEvent(UIActionType::StartController, buttons.start());
  // A trigger left set would start the machine again as soon as it came back to a state that
  // accepts it.
  EXPECT_FALSE(machine.GetBool("Start"));

  // A button switched off takes no press.
  raised.clear();
  game.Tick(20);
  // The button has to be back in the state where a press counts. Otherwise the missing action
  // below could be due to the state rather than to `DisableIcon`.
  ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Pressable"));
  button.DisableIcon();
  button.Press();
  EXPECT_TRUE(raised.empty());
  GameEvents::current().UIAction.Remove(id);
}

TEST(UIActionView, AnOpenSceneButtonOpensItsSceneAsItsKind) {
  WidgetsGame game;
  Buttons buttons(game);
  game.Open("Hall", SceneType::Regular);
  buttons.Button("Zoom Button").Press();
  // The press merely begins the opening, which takes frames. The loop ends once a zoom scene is
  // open, or after 100 frames so that a failure cannot hang the test.
  for (int i = 0; i < 100 && !game.controller().IsOpened(SceneType::Zoom); ++i) game.Tick();
  EXPECT_TRUE(game.controller().IsOpened(frontend_test::kScenes + "Drawer.scene"));
  EXPECT_EQ(game.controller().GetSceneType(frontend_test::kScenes + "Drawer.scene"), SceneType::Zoom);
}

TEST(UIActionView, AnActionTypeOutsideTheTwoIsAnError) {
  WidgetsGame game;
  Buttons buttons(game);
  UIActionView& button = buttons.Button("Any Button");
  // The cast makes a value with no meaning to the view, as bad scene data could. The press must
  // throw and not pass over it silently.
  button.whatToDo = static_cast<UIActionType>(7);
  // Written as a try block and not with `EXPECT_THROW` because the message is checked too: it has
  // to carry the raw number.
  try {
    button.Press();
    FAIL() << "no exception";
  } catch (const OrvoEngineException& error) {
    EXPECT_STREQ(error.what(), "Unrecognized action type: 7");
  }
}

}  // namespace
}  // namespace orvo
