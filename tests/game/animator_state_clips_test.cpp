/*
 * Checks the component that follows one layer of an animator and, for the state entered there,
 * applies a clip: panels shown or hidden, a sprite, a log message, bools set. `ScreenStage` builds
 * the animator, three panels and three clips, and `Clips` attaches the component. A test then
 * moves the animator, runs a frame and reads the outcome from the panels, the sprite and the
 * captured log. The clips are members of the stage that the component points to, so a test may
 * alter one before the frame that first uses it.
 */
#include "game/animator_state_clips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/sprite_renderer.h"
#include "platform/log/log.h"
#include "puzzle_stage.h"

namespace orvo {
namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using test::Layer;
using test::Parameter;

// A screen whose second layer goes Off -> Error -> Calling on two triggers; each state shows its
// own panel, "Frame" shows with two of them.
struct ScreenStage : test::PuzzleStage {
  // The followed layer is `Show`, at index 1; `Base` at index 0 is there so that the tests can
  // tell the layers apart.
  ScreenStage() {
    screen = &AnimatorNamed(
        "Screen", {{Parameter("Fail", AnimatorParameterType::Trigger), Parameter("Call", AnimatorParameterType::Trigger),
                    Parameter("Calling", AnimatorParameterType::Bool)},
                   {Layer("Base", {"Idle"}),
                    Layer("Show", {"Off", "Error", "Calling"},
                          {test::Transition("Off", "Error", {{"Fail", AnimatorConditionMode::Set, 0}}),
                           test::Transition("Error", "Calling", {{"Call", AnimatorConditionMode::Set, 0}})})}});
    sprite = &screen->gameObject().AddComponent<engine::SpriteRenderer>();
    // This order is the order of the flags in `Shown`: error, calling, frame.
    for (const char* name : {"Error Panel", "Calling Panel", "Frame"}) panels.push_back(&Object(name));
    off.state = "Off";
    off.sprite.path = "Assets/Pictures/off.png";
    // Named with its layer in front, while the other two clips use the bare state name; both forms
    // must find their state.
    error.state = "Show.Error";
    error.sprite.path = "Assets/Pictures/error.png";
    error.show = {Handle(*panels[0]), Handle(*panels[2])};
    error.message = "The screen reads ERROR.";
    calling.state = "Calling";
    // `Frame` is also in the error clip's list. Going from Error to Calling must therefore hide
    // the error panel without hiding the frame.
    calling.show = {Handle(*panels[1]), Handle(*panels[2])};
    // The clip keeps a pointer to `callingFlag`, so the name given on the next line is what it
    // sees when it is applied.
    calling.setBools = {&callingFlag};
    callingFlag.name = "Calling";
  }
  static engine::Handle<engine::GameObject> Handle(engine::GameObject& o) { return engine::Handle<engine::GameObject>(&o); }

  // On the screen's object, or on another that names the screen's animator.
  AnimatorStateClips& Clips(engine::GameObject* holder = nullptr) {
    AnimatorStateClips& clips = (holder ? *holder : screen->gameObject()).AddComponent<AnimatorStateClips>();
    // Without a holder the field stays unset, and the component has to find the animator on its
    // own object.
    if (holder) clips.animator = engine::Handle<engine::Animator>(screen);
    clips.layer = 1;
    clips.clips = {&off, &error, &calling};
    return clips;
  }
  // Reads each panel's own switch, so the result is what the clips did to that panel.
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (const engine::GameObject* panel : panels) shown.push_back(panel->activeSelf());
    return shown;
  }

  engine::Animator* screen = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  std::vector<engine::GameObject*> panels;
  AnimatorStateClip off, error, calling;
  AnimatorBoolValue callingFlag;
};

TEST(AnimatorStateClips, EachStateEnteredPutsItsClipOn) {
  ScreenStage stage;
  stage.Clips();
  log::CaptureSink captured;
  stage.Frames(1);
  // The default state's clip: nothing of the others shows.
  EXPECT_EQ(stage.Shown(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(stage.sprite->sprite, "Assets/Pictures/off.png");

  // One frame is enough both for the transition and for the clip of the state it leads to.
  stage.screen->SetTrigger("Fail");
  stage.Frames(1);
  EXPECT_EQ(stage.Shown(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(stage.sprite->sprite, "Assets/Pictures/error.png");
  // The whole capture is compared, so the message must come once and the Off clip must have logged
  // nothing.
  EXPECT_EQ(captured.Texts(), std::vector<std::string>{"The screen reads ERROR."});

  stage.screen->SetTrigger("Call");
  stage.Frames(1);
  EXPECT_EQ(stage.Shown(), (std::vector<bool>{false, true, true}));  // the frame both show stays
  EXPECT_EQ(stage.sprite->sprite, "Assets/Pictures/error.png");     // a clip without a sprite keeps it
  EXPECT_TRUE(stage.screen->GetBool("Calling"));
  EXPECT_EQ(captured.Count(log::Level::Error), 0u);
}

TEST(AnimatorStateClips, ClipsSwitchedOnLatePutTheCurrentStateOnWithoutItsMessage) {
  ScreenStage stage;
  stage.Frames(1);
  // The state is entered before the component exists, so there is no entry for it to notice later.
  stage.screen->Play("Error", 1);
  engine::GameObject& late = stage.Object("Late");
  // Switched off before the component is added, so that following begins with `SetActive(true)`
  // below.
  late.SetActive(false);
  stage.Clips(&late);
  log::CaptureSink captured;
  late.SetActive(true);
  // No frame has run since the object was switched on: the current state's clip is applied within
  // that call.
  EXPECT_EQ(stage.Shown(), (std::vector<bool>{true, false, true}));
  stage.Frames(1);
  EXPECT_FALSE(captured.Contains("The screen reads ERROR."));
  // Other layers' states are not its own.
  stage.screen->Play("Idle", 0);
  stage.Frames(1);
  EXPECT_EQ(stage.Shown(), (std::vector<bool>{true, false, true}));
}

TEST(AnimatorStateClips, AClipOfAStateTheLayerLacksIsAnErrorNamingTheObject) {
  ScreenStage stage;
  // The clip is changed before the component's first frame, when the state names are checked
  // against the layer.
  stage.calling.state = "Caling";
  stage.Clips();
  log::CaptureSink captured;
  stage.Frames(1);
  // One error for the one bad clip; the two good ones add nothing to the list.
  EXPECT_EQ(captured.Texts(log::Level::Error),
            std::vector<std::string>{"AnimatorStateClips on `Screen`: layer `Show` of `Screen` has no state `Caling`."});
}

TEST(AnimatorStateClips, ClipsWithoutAnAnimatorOrOnALayerItLacksSaySo) {
  ScreenStage stage;
  AnimatorStateClips& orphan = stage.Object("Orphan").AddComponent<AnimatorStateClips>();
  // The animator has layers 0 and 1, so 4 is out of range and must be reported instead of being
  // used as an index.
  stage.Clips().layer = 4;
  static_cast<void>(orphan);
  log::CaptureSink captured;
  stage.Frames(1);
  // Each component reports once and names its own object. The list is compared in order: the
  // orphan was added first and speaks first.
  EXPECT_EQ(captured.Texts(log::Level::Error),
            (std::vector<std::string>{"AnimatorStateClips on `Orphan` has no animator with a controller to follow.",
                                      "AnimatorStateClips on `Screen`: the animator of `Screen` has no layer 4."}));
}

}  // namespace
}  // namespace orvo
