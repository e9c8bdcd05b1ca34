// The animator-state emitter and the small widgets: the order of the state events, the animation
// notifications, the scale follower, the digit table and the images tinted together.
#include "frontend/small_widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/game_events.h"
#include "frontend/animator_states_emitter.h"
#include "frontend/widgets_game.h"
#include "platform/engine/animator.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"

namespace orvo {
namespace {

using frontend_test::WidgetsGame;

std::string StateName(const engine::AnimatorStateInfo& info) {
  for (const char* name : {"Idle", "Running"})
    if (info.IsName(name)) return name;
  return "?";
}

// Every state event of one animator as "<event> <state>".
struct StateEvents {
  explicit StateEvents(engine::Animator& watched) : animator(watched) {
    GameEvents& events = GameEvents::current();
    ids[0] = events.AnimatorStateEnterStartTransition.Add([this](engine::Animator& a, engine::AnimatorStateInfo s, int) {
      if (&a == &animator) seen.push_back("start " + StateName(s));
    });
    ids[1] = events.AnimatorStateEnter.Add([this](engine::Animator& a, engine::AnimatorStateInfo s, int) {
      if (&a == &animator) seen.push_back("enter " + StateName(s));
    });
    ids[2] = events.AnimatorStateExit.Add([this](engine::Animator& a, engine::AnimatorStateInfo s, int) {
      if (&a == &animator) seen.push_back("exit " + StateName(s));
    });
  }
  ~StateEvents() {
    GameEvents& events = GameEvents::current();
    events.AnimatorStateEnterStartTransition.Remove(ids[0]);
    events.AnimatorStateEnter.Remove(ids[1]);
    events.AnimatorStateExit.Remove(ids[2]);
  }
  engine::Animator& animator;
  std::vector<std::string> seen;
  HandlerId ids[3]{};
};

TEST(AnimatorStatesEmitter, StartThenEnterOnceTheTransitionIsOverAndExitOnceAsItBegins) {
  WidgetsGame game;
  // Subscribed before the scene's first frame, so the default state is heard too.
  engine::Scene& scene = game.Load("Buttons");
  engine::Animator& machine = WidgetsGame::Get<engine::Animator>(scene, "Machine");
  StateEvents events(machine);
  machine.Rebind();
  game.Tick();
  // A state entered without a transition: the start, and the enter on the same frame's update.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"start Idle", "enter Idle"}));

  events.seen.clear();
  machine.SetTrigger("Start");
  game.Tick();
  // The transition (0.25 s) has begun: Running starts being entered and Idle is being left.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"start Running", "exit Idle"}));
  game.Tick(3);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"start Running", "exit Idle"}));
  game.Tick(3);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"start Running", "exit Idle", "enter Running"}));
  // Running ends on its own after 1 s and goes straight back to Idle: an instant change has no
  // transition to be left during, so no exit.
  game.Tick(30);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"start Running", "exit Idle", "enter Running", "start Idle",
                                                   "enter Idle"}));
}

TEST(AnimationEvents, TheStatesEventsRaiseTheNotificationsWithTheirNames) {
  WidgetsGame game;
  engine::Scene& scene = game.Load("Buttons");
  AnimationEvents& events = WidgetsGame::Get<AnimationEvents>(scene, "Machine");
  std::vector<std::string> heard;
  events.onStarted.Add([&](const std::string& name) { heard.push_back("started " + name); });
  events.onFinished.Add([&](const std::string& name) { heard.push_back("finished " + name); });
  EXPECT_FALSE(scene.Find("Machine/Done")->activeSelf());

  WidgetsGame::Get<engine::Animator>(scene, "Machine").SetTrigger("Start");
  game.Tick(40);
  EXPECT_EQ(heard, (std::vector<std::string>{"started run", "finished run"}));
  // The authored call on onFinished.
  EXPECT_TRUE(scene.Find("Machine/Done")->activeSelf());
}

TEST(TransformScaler, KeepsItsObjectAtItsScaleOfTheSizeItWasMadeWith) {
  WidgetsGame game;
  engine::Scene& scene = game.Load("Buttons");
  engine::Transform& transform = scene.Find("Machine")->transform();
  const TransformScaler& scaler = WidgetsGame::Get<TransformScaler>(scene, "Machine");
  EXPECT_EQ(scaler.originalTransformScale(), (engine::Vector2{1.5f, 0.5f}));
  EXPECT_EQ(transform.localScale(), (engine::Vector3{3, 1, 0}));
  // Whatever else sets it, the next frame puts it back.
  transform.SetLocalScale({7, 7, 7});
  game.Tick();
  EXPECT_EQ(transform.localScale(), (engine::Vector3{3, 1, 0}));
}

TEST(DigitsAndImages, ThePictureOfTheFirstElementWithTheDigitElseTheFirstElements) {
  DigitAndImage one, seven, otherOne;
  one.digit = u'1';
  one.image.path = "one.png";
  seven.digit = u'7';
  seven.image.path = "seven.png";
  otherOne.digit = u'1';
  otherOne.image.path = "other-one.png";
  DigitsAndImages table;
  table.elements = {&seven, &one, &otherOne};
  struct Case {
    char16_t digit;
    std::string image;
  };
  const Case cases[] = {{u'1', "one.png"}, {u'7', "seven.png"}, {u'3', "seven.png"}, {u'\u0661', "seven.png"}};
  for (const Case& c : cases) EXPECT_EQ(table.GetImageFor(c.digit).path, c.image) << static_cast<int>(c.digit);
  EXPECT_TRUE(DigitsAndImages{}.GetImageFor(u'1').empty());
}

TEST(MultiImageTargetGraphics, TintsTheImagesStillThereTogether) {
  WidgetsGame game;
  engine::Scene& scene = game.engine().scenes().CreateScene("Tinted");
  engine::GameObject& holder = scene.CreateObject("Holder");
  engine::Image& first = scene.CreateObject("First").AddComponent<engine::Image>();
  engine::GameObject& gone = scene.CreateObject("Gone");
  engine::Image& second = gone.AddComponent<engine::Image>();
  engine::Image& third = scene.CreateObject("Third").AddComponent<engine::Image>();
  MultiImageTargetGraphics& graphics = holder.AddComponent<MultiImageTargetGraphics>();
  graphics.targetGraphics = {engine::Handle<engine::Image>(&first), engine::Handle<engine::Image>(&second),
                             engine::Handle<engine::Image>(&third)};
  gone.Destroy();
  game.Tick();
  EXPECT_EQ(graphics.GetTargetGraphics(), (std::vector<engine::Image*>{&first, &third}));
  graphics.SetColor({1, 0, 0, 0.5f});
  EXPECT_EQ(first.color, (engine::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(third.color, (engine::Color{1, 0, 0, 0.5f}));
}

}  // namespace
}  // namespace orvo
