// Authored calls of the methods each component family declares: what they do when made, and the
// calls that cannot be made, refused at load naming the object and the field.
#include "content/method_call.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/audio_types.h"
#include "content/load_error.h"
#include "content/method_registry.h"
#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/video_player.h"
#include "platform/log/log.h"
#include "platform/skeletal/skeleton_components.h"
#include "test_content.h"

namespace orvo::content::test {
namespace {

using ::testing::ElementsAre;

// What a reaction holding calls does with them.
class CallList : public engine::Component {
 public:
  explicit CallList(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "CallList"; }
  std::vector<const MethodCall*> calls;

 protected:
  // The tests run the calls themselves through InvokeAll, so this component asks for no updates of
  // its own.
  bool WantsUpdate() const override { return false; }
};

// Ties the type name used in the scene text to the class and reads its single field, `calls`. It
// has to run on a registry before a scene with a CallList is loaded through it, which is why the
// fixture and the BadMethodCall test both do it right after the harness is made.
void RegisterCallList(TypeRegistry& registry) {
  registry.Component<CallList>("CallList", [](CallList& c, FieldReader& r) { r.Read("calls", c.calls); });
}

// The objects the calls aim at, written as list items without the enclosing brackets so that a
// scene can put its own object in front. Their starting state differs from what the calls set: the
// video does not play on awake, and Guard starts in Idle, so Wave can only come from a call. Guard
// has no animation called Dance, which the tests of throwing calls rely on. Door has one state and
// no transitions, so nothing here uses up its trigger before it is read.
constexpr const char* kStage = R"(
  {"name": "Lamp"}, {"name": "Candle"},
  {"name": "Television", "components": [{"type": "VideoPlayer", "playOnAwake": false,
    "clip": {"type": "VideoClip", "video": "Assets/news.webm", "length": 10}}]},
  {"name": "Fire", "components": [{"type": "ParticleSystem"}]},
  {"name": "Door", "components": [{"type": "Animator", "controller": {"type": "AnimatorController",
    "parameters": [{"name": "Open", "type": "Trigger"}],
    "layers": [{"name": "Base", "states": [{"name": "Closed"}]}]}}]},
  {"name": "Guard", "components": [{"type": "SkeletonAnimation", "skeletonData": {"type": "SkeletonData",
    "animations": [{"name": "Idle", "loop": true}, {"name": "Wave", "duration": 1}]}, "startingAnimation": "Idle"}]})";

// Pastes `calls` unchanged into the list, so several calls must already be joined by commas.
// Remote's CallList is its first and only component, and the load errors below expect exactly that
// place, "Remote (component 1, CallList)".
std::string Scene(const std::string& calls) {
  return R"({"objects": [{"name": "Remote", "components": [{"type": "CallList", "calls": [)" + calls + "]}]}," +
         kStage + "]}";
}

// Builds the text of one call. The argument is raw JSON: `false` stays a bool, and a text must
// bring its own quotes, as in R"("Open")". An empty target or argument leaves the field out
// altogether instead of writing an empty string, and that is how the tests make a call without a
// target or with its argument missing.
std::string Call(const std::string& target, const std::string& component, const std::string& method,
                 const std::string& argument = "") {
  std::string call = R"({"type": "MethodCall", "component": ")" + component + R"(", "method": ")" + method + "\"";
  if (!target.empty()) call += R"(, "target": {"object": ")" + target + "\"}";
  if (!argument.empty()) call += R"(, "argument": )" + argument;
  return call + "}";
}

class MethodCalls : public ::testing::Test {
 protected:
  // Audio types are registered on top of what the harness has by itself. Without them AudioSource
  // would drop out of the names that EachFamilyDeclaresItsMethods expects.
  MethodCalls() {
    RegisterCallList(h_.registry);
    RegisterAudioTypes(h_.registry);
  }
  engine::Scene& Load(const std::string& calls) {
    content_.Write("Assets/Room.scene", Scene(calls));
    return h_.LoadScene("Assets/Room.scene");
  }
  // Checks neither the object nor the component for null, so it only suits scenes built by
  // Scene(), which have a Remote with a CallList.
  const std::vector<const MethodCall*>& Calls(engine::Scene& scene) {
    return scene.Find("Remote")->GetComponent<CallList>()->calls;
  }

  // Must stay declared above `h_`: members are initialised in declaration order, and the harness
  // takes its root from this one.
  TempContent content_;
  Harness h_{content_.root()};
};

TEST_F(MethodCalls, RunInListOrderOnTheirTargetsComponents) {
  engine::Scene& room = Load(Call("Lamp", "GameObject", "SetActive", "false") + "," +
                             Call("Candle", "GameObject", "SetActive", "false") + "," +
                             Call("Candle", "GameObject", "SetActive", "true") + "," +
                             Call("Television", "VideoPlayer", "Play") + "," +
                             Call("Television", "VideoPlayer", "SetPlaybackSpeed", "0.5") + "," +
                             Call("Fire", "ParticleSystem", "StopAndClear") + "," +
                             Call("Door", "Animator", "SetTrigger", R"("Open")") + "," +
                             Call("Guard", "SkeletonAnimation", "SetAnimation", R"("Wave")"));
  // An assertion that ends the test, because the next line indexes the list.
  ASSERT_EQ(Calls(room).size(), 8u);
  EXPECT_EQ(Calls(room)[3]->Label(), "`Television` VideoPlayer.Play");
  InvokeAll(Calls(room));
  EXPECT_FALSE(room.Find("Lamp")->activeSelf());
  // Candle was switched off by the second call and on by the third. Run in the other order, the
  // two would leave it inactive, so this line is the one that checks the order.
  EXPECT_TRUE(room.Find("Candle")->activeSelf());
  const auto& tv = *room.Find("Television")->GetComponent<engine::VideoPlayer>();
  EXPECT_TRUE(tv.isPlaying());
  EXPECT_FLOAT_EQ(tv.playbackSpeed, 0.5f);
  EXPECT_TRUE(room.Find("Fire")->GetComponent<engine::ParticleSystem>()->isStopped());
  EXPECT_TRUE(room.Find("Door")->GetComponent<engine::Animator>()->GetBool("Open"));
  EXPECT_EQ(room.Find("Guard")->GetComponent<skeletal::SkeletonAnimation>()->AnimationName(), "Wave");
}

TEST_F(MethodCalls, AButtonMakesItsOnClickCallsOnEachClickWhileItCanBePressed) {
  // The calls sit in a Button's onClick here instead of in a CallList, so the scene is put
  // together by hand around the same stage.
  content_.Write("Assets/Panel.scene", R"({"objects": [{"name": "Switch", "components": [{"type": "Button", "onClick": [)" +
                                           Call("Door", "Animator", "SetTrigger", R"("Open")") + "," +
                                           Call("Lamp", "GameObject", "SetActive", "false") + "]}]}," + kStage + "]}");
  engine::Scene& panel = h_.LoadScene("Assets/Panel.scene");
  engine::Button& button = *panel.Find("Switch")->GetComponent<engine::Button>();
  engine::Animator& door = *panel.Find("Door")->GetComponent<engine::Animator>();
  // The press that must do nothing comes first, while Lamp is still active. After a working press
  // an inactive Lamp could not tell the two cases apart.
  button.interactable = false;
  button.Press();
  EXPECT_TRUE(panel.Find("Lamp")->activeSelf());
  button.interactable = true;
  button.Press();
  EXPECT_FALSE(panel.Find("Lamp")->activeSelf());
  EXPECT_TRUE(door.GetBool("Open"));
  // Undoes both effects of the first click, so that the checks after the next press can only pass
  // if the calls were made a second time.
  door.ResetTrigger("Open");
  panel.Find("Lamp")->SetActive(true);
  button.Press();
  EXPECT_FALSE(panel.Find("Lamp")->activeSelf()) << "the calls are made again on every click";
  EXPECT_TRUE(door.GetBool("Open"));
}

TEST_F(MethodCalls, WhatAButtonsCallThrowsIsLoggedAndEndsItsList) {
  // Dance is not among Guard's animations, so the first call throws. Lamp's call comes after it,
  // and Lamp staying active shows that the rest of the list was dropped.
  content_.Write("Assets/Panel.scene", R"({"objects": [{"name": "Switch", "components": [{"type": "Button", "onClick": [)" +
                                           Call("Guard", "SkeletonAnimation", "SetAnimation", R"("Dance")") + "," +
                                           Call("Lamp", "GameObject", "SetActive", "false") + "]}]}," + kStage + "]}");
  engine::Scene& panel = h_.LoadScene("Assets/Panel.scene");
  // Made after the scene has loaded, so that the count covers the press and not the loading.
  log::CaptureSink log;
  // Press lets nothing escape: the exception ends up as one log entry. InvokeAll called directly
  // passes it on instead, as WhatAMethodThrowsReachesTheCaller checks.
  panel.Find("Switch")->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(log.Count(log::Level::Exception), 1u);
  EXPECT_TRUE(panel.Find("Lamp")->activeSelf());
}

TEST_F(MethodCalls, ACallWhoseTargetIsGoneIsSkippedWithAWarningAndTheRestRun) {
  // The second call has no target field at all. That is no load error; it only brings a warning
  // when the call is made.
  engine::Scene& room = Load(Call("Television", "VideoPlayer", "Play") + "," + Call("", "GameObject", "SetActive", "true") +
                             "," + Call("Lamp", "GameObject", "SetActive", "false"));
  room.Find("Television")->Destroy();
  // Gives the engine a step in which to carry out the Destroy before the calls are made.
  h_.engine.Tick(0.02f);
  log::CaptureSink log;
  InvokeAll(Calls(room));
  EXPECT_FALSE(room.Find("Lamp")->activeSelf());
  // The matcher wants exactly these two texts in this order, so Lamp's call must not warn. The
  // first text still names Television after the object is gone, so a label cannot depend on the
  // target being alive.
  EXPECT_THAT(log.Texts(log::Level::Warning),
              ElementsAre("The call `Television` VideoPlayer.Play was skipped: its target is gone.",
                          "The call `(no target)` GameObject.SetActive was skipped: it has no target."));
}

TEST_F(MethodCalls, WhatAMethodThrowsReachesTheCaller) {
  engine::Scene& room = Load(Call("Lamp", "GameObject", "SetActive", "false") + "," +
                             Call("Guard", "SkeletonAnimation", "SetAnimation", R"("Dance")") + "," +
                             Call("Candle", "GameObject", "SetActive", "false"));
  // The first call has taken effect by the time the second throws, and nothing takes it back: Lamp
  // stays inactive. The third is never reached.
  EXPECT_THROW(InvokeAll(Calls(room)), std::invalid_argument);
  EXPECT_FALSE(room.Find("Lamp")->activeSelf());
  EXPECT_TRUE(room.Find("Candle")->activeSelf()) << "the list stops where the call failed";
}

TEST_F(MethodCalls, EachFamilyDeclaresItsMethods) {
  const MethodRegistry& methods = h_.registry.methods();
  // The component names come out in alphabetical order, while AudioSource's methods below do not.
  // Both strings are compared whole, so a declared name that is added, dropped or moved has to be
  // changed here too.
  EXPECT_EQ(methods.TargetNames(),
            "Animator, AudioSource, GameObject, ParticleSystem, SkeletonAnimation, SkeletonGraphic, VideoPlayer");
  EXPECT_EQ(methods.Find("AudioSource")->MethodNames(), "Play, Stop, Pause, UnPause");
  EXPECT_EQ(methods.Find("ParticleSystem")->Find("Simulate")->argument, ArgumentKind::Float);
  // An undeclared name gives null and does not throw, so a caller has to check before using the
  // result.
  EXPECT_EQ(methods.Find("Lantern"), nullptr);
}

TEST(MethodRegistry, RefusesAMethodDeclaredTwiceAndANameTakenByAnotherType) {
  // A bare registry without a harness starts empty, so the names listed below are only those
  // declared in this test.
  MethodRegistry methods;
  auto lamp = methods.Declare<engine::GameObject>("GameObject");
  lamp.Method("Hide", [](engine::GameObject& o) { o.SetActive(false); });
  // Refused although this Hide takes a bool and the first takes nothing: a method's name alone
  // must be unique within its component, so there is no overloading by argument.
  EXPECT_THROW(lamp.Method<bool>("Hide", [](engine::GameObject&, bool) {}), std::invalid_argument);
  // Declaring the same type again under its own name is allowed and adds to the earlier
  // declaration. The list on the next line holds Hide once, so the refused one left nothing
  // behind.
  EXPECT_NO_THROW(methods.Declare<engine::GameObject>("GameObject").Method("Show", [](engine::GameObject&) {}));
  EXPECT_EQ(methods.Find("GameObject")->MethodNames(), "Hide, Show");
  // The name already belongs to engine::GameObject, and a second C++ type cannot share it.
  EXPECT_THROW(methods.Declare<engine::VideoPlayer>("GameObject"), std::invalid_argument);
}

struct BadCall {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters and digits, as googletest requires.
  std::string name;
  std::string call;
  // The path inside the call; the test puts "calls[1]." in front of it.
  std::string field;
  std::string problem;  // part of the text
};

class BadMethodCall : public ::testing::TestWithParam<BadCall> {};

TEST_P(BadMethodCall, IsALoadErrorNamingTheObjectAndField) {
  const BadCall& c = GetParam();
  TempContent content;
  // A good call goes first, so the bad one has index 1. An error that always named the first entry
  // would fail the field check.
  content.Write("Assets/Bad.scene", Scene(Call("Lamp", "GameObject", "SetActive", "true") + "," + c.call));
  Harness h(content.root());
  // Only CallList is added here, not the audio types. That is why the expected list of components
  // goes from Animator straight to GameObject.
  RegisterCallList(h.registry);
  engine::Scene& scene = h.engine.scenes().CreateScene("Bad");
  const auto error = BuildError(h, content.root(), scene);
  // Ends the test when there is no error, since the lines below read through the optional.
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->file(), "Assets/Bad.scene");
  EXPECT_EQ(error->objectPath(), "Remote (component 1, CallList)");
  EXPECT_EQ(error->field(), "calls[1]." + c.field);
  EXPECT_NE(error->problem().find(c.problem), std::string::npos) << error->problem();
}

// Each row breaks one rule in a call that is otherwise in order; Lamp exists, for instance, but
// has no VideoPlayer. The last two rows write their JSON by hand because Call can neither misspell
// a field nor leave out the method.
INSTANTIATE_TEST_SUITE_P(
    MethodCalls, BadMethodCall,
    ::testing::Values(
        BadCall{"UndeclaredComponent", Call("Lamp", "Lantern", "Light"), "component",
                "no methods are declared for `Lantern`; they are declared for Animator, GameObject"},
        BadCall{"UndeclaredMethod", Call("Television", "VideoPlayer", "Rewind"), "method",
                "`VideoPlayer` declares no method `Rewind`; it declares Play, Pause, Stop, SetPlaybackSpeed, SetTime"},
        BadCall{"MissingArgument", Call("Lamp", "GameObject", "SetActive"), "argument",
                "`GameObject.SetActive` takes a bool argument (true or false)"},
        BadCall{"ArgumentOfTheWrongKind", Call("Lamp", "GameObject", "SetActive", R"("yes")"), "argument",
                "expected true or false"},
        BadCall{"TextForANumber", Call("Television", "VideoPlayer", "SetTime", R"("soon")"), "argument",
                "expected a number"},
        BadCall{"NumberForAText", Call("Door", "Animator", "SetTrigger", "3"), "argument", "expected a string"},
        BadCall{"ArgumentForAMethodWithoutOne", Call("Television", "VideoPlayer", "Play", "1"), "argument",
                "`VideoPlayer.Play` takes no argument"},
        BadCall{"TargetWithoutTheComponent", Call("Lamp", "VideoPlayer", "Play"), "target",
                "dangling reference: `Lamp` has no VideoPlayer"},
        BadCall{"TargetThatDoesNotExist", Call("Attic/Lamp", "GameObject", "SetActive", "true"), "target",
                "dangling reference: no object `Attic/Lamp`"},
        BadCall{"TypoInAField",
                R"({"type": "MethodCall", "component": "VideoPlayer", "method": "Play", "targets": {"object": "Lamp"}})",
                "targets", "unknown field"},
        BadCall{"NoMethod", R"({"type": "MethodCall", "component": "VideoPlayer"})", "method",
                "required field is missing"}),
    [](const ::testing::TestParamInfo<BadCall>& info) { return info.param.name; });

// The same call would load in a scene. Here the component, method and argument are all in order,
// so the target is the only thing left to refuse. The call is the root of its file, so the field
// is plain "target" without a list index.
TEST(MethodCallRecords, ACallInARecordFileCannotNameASceneObject) {
  TempContent content;
  content.Write("Assets/Calls.asset",
                R"({"type": "MethodCall", "component": "GameObject", "method": "SetActive", "argument": true,
                    "target": {"object": "Lamp"}})");
  Harness h(content.root());
  try {
    h.assets.Load("Assets/Calls.asset");
    FAIL() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.field(), "target");
    EXPECT_THAT(e.problem(), ::testing::HasSubstr("cannot refer to scene objects"));
  }
}

}  // namespace
}  // namespace orvo::content::test
