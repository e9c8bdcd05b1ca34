/*
 * Sends presses through an Engine's input and checks who hears them: a button, or the world behind
 * the canvases. Each test builds a Stage, puts canvases and buttons on it, presses at screen
 * points and then compares the shared clicks list. A button's handler adds the button's name to
 * that list, and the background handler adds "background". A press taken by the crate, by a dead
 * button or by a blocking group adds nothing, so a missing entry is evidence too. Entries stand in
 * the order in which the presses were made.
 */
#include "platform/engine/button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/ui.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace orvo::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The default screen, a camera that looks at the world, and a box in the world under the screen's
// centre; buttons go on canvases in front of it.
struct Stage {
  Stage() {
    GameObject& camera = scene.CreateObject("Camera");
    camera.transform().SetLocalPosition({0, 0, -10});
    camera.AddComponent<Camera>();
    camera.AddComponent<Physics2DRaycaster>();
    // The crate stays at the world's origin and has no click handler, so a press that reaches it
    // leaves no entry in clicks.
    scene.CreateObject("Crate").AddComponent<BoxCollider2D>().SetSize({4, 4});
    // Captures this, so a Stage must stay where it was built for as long as its engine takes
    // input.
    engine.input().backgroundPressed.Add([this](const PointerEventData&) { clicks.push_back("background"); });
  }
  GameObject& Canvas(Scene& in, const std::string& name, int order) {
    GameObject& canvas = in.CreateObject(name);
    canvas.AddComponent<engine::Canvas>().sortingOrder = order;
    return canvas;
  }
  // A 200 by 100 button centred at the screen point (a canvas lays its children out from the
  // screen's middle).
  Button& AddButton(GameObject& parent, const std::string& name, Vector2 at) {
    GameObject& object = parent.CreateChild(name);
    // Turns a screen point into an offset from the middle: {600, 540} becomes (-360, 0, 0).
    object.transform().SetPosition({at.x - centre.x, at.y - centre.y, 0});
    Button& button = object.AddComponent<Button>();
    button.size = {200, 100};
    button.onClick.Add([this, name] { clicks.push_back(name); });
    return button;
  }
  void Click(Vector2 at) { engine.input().Click(at); }

  // Declared before scene, whose initialiser already calls into the engine; the constructor's body
  // then finds both ready.
  Engine engine;
  Scene& scene = engine.scenes().CreateScene("Room");
  std::vector<std::string> clicks;
  const Vector2 centre{960, 540};
};

TEST(Button, APressOnAButtonGoesToItBeforeTheWorld) {
  Stage s;
  s.AddButton(s.Canvas(s.scene, "UI", 0), "OK", s.centre);
  s.Click(s.centre);
  // The button reaches 100 to each side of 960, so its right edge is at 1060 and this point is
  // just past it.
  s.Click({960 + 101, 540});  // beside it: the world's box takes it, no one clicks
  s.Click({10, 10});           // nothing there at all
  EXPECT_THAT(s.clicks, ElementsAre("OK", "background"));
}

TEST(Button, TheTopmostButtonIsOnTheHighestCanvasThenTheLatestDrawn) {
  Stage s;
  Scene& later = s.engine.scenes().CreateScene("Later");
  s.AddButton(s.Canvas(s.scene, "High", 5), "high", s.centre);
  // The later scene does not win by being later: order 5 in the first scene beats order 0 here.
  s.AddButton(s.Canvas(later, "Low", 0), "low", s.centre);
  s.Click(s.centre);
  // Now two canvases share order 5. The one made later is in front, and among its children the
  // last one added, so "second" hides both "first" and "high".
  GameObject& same = s.Canvas(later, "Same", 5);
  s.AddButton(same, "first", s.centre);
  s.AddButton(same, "second", s.centre);
  s.Click(s.centre);
  EXPECT_THAT(s.clicks, ElementsAre("high", "second"));
}

TEST(Button, ABlockingGroupCoversWhatIsDrawnBelowItButNotItsOwnButtons) {
  Stage s;
  GameObject& ui = s.Canvas(s.scene, "UI", 0);
  s.AddButton(ui, "below", {600, 540});
  GameObject& modal = s.Canvas(s.scene, "Modal", 1);
  modal.AddComponent<CanvasGroup>();
  s.AddButton(modal, "inside", s.centre);
  s.AddButton(s.Canvas(s.scene, "Above", 2), "above", {1300, 540});
  // The last point, (960, 900), has no button under it. The modal's group takes that press as
  // well, or "background" could turn up in the list.
  for (const Vector2 at : {Vector2{600, 540}, s.centre, Vector2{1300, 540}, Vector2{960, 900}}) s.Click(at);
  // The covered button and the world hear nothing; the modal's own and the one above do.
  EXPECT_THAT(s.clicks, ElementsAre("inside", "above"));
}

TEST(Button, GroupsAroundAButtonCanLetPressesThroughOrMakeItDead) {
  Stage s;
  GameObject& faded = s.Canvas(s.scene, "Faded", 0);
  // With blocksRaycasts off, the group's buttons are passed over too, not just the empty space
  // around them.
  faded.AddComponent<CanvasGroup>().blocksRaycasts = false;
  s.AddButton(faded, "through", s.centre);
  s.Click(s.centre);  // to the world's box: nobody clicks
  GameObject& locked = s.Canvas(s.scene, "Locked", 1);
  CanvasGroup& group = locked.AddComponent<CanvasGroup>();
  // This pair of settings makes the canvas take a press and then do nothing with it.
  group.interactable = false;
  group.blocksRaycasts = true;
  Button& dead = s.AddButton(locked, "dead", s.centre);
  s.Click(s.centre);
  // Press() skips the hit test, so this shows that the group's switch is also obeyed when the
  // button is pressed directly.
  dead.Press();
  EXPECT_THAT(s.clicks, IsEmpty()) << "a dead button still takes the press, so nothing behind it hears it";
  group.interactable = true;
  // The group is live again, but the button's own switch is off; either one is enough to silence
  // it.
  dead.interactable = false;
  s.Click(s.centre);
  EXPECT_THAT(s.clicks, IsEmpty());
  dead.interactable = true;
  s.Click(s.centre);
  EXPECT_THAT(s.clicks, ElementsAre("dead"));
}

TEST(Button, AClickIsAReleaseOverTheButtonThatWasPressed) {
  Stage s;
  GameObject& ui = s.Canvas(s.scene, "UI", 0);
  s.AddButton(ui, "left", {600, 540});
  s.AddButton(ui, "right", {1300, 540});
  s.engine.input().Press({600, 540});
  s.engine.input().Release({1300, 540});
  s.engine.input().Press({600, 540});
  // The release need not be at the pressed point. "left" spans 500 to 700 by 490 to 590, so (650,
  // 560) still counts as a click.
  s.engine.input().Release({650, 560});
  EXPECT_THAT(s.clicks, ElementsAre("left"));
}

TEST(Button, AnObjectWithAButtonIsPressedAtTheButtonsCentre) {
  Stage s;
  GameObject& ui = s.Canvas(s.scene, "UI", 0);
  Button& ok = s.AddButton(ui, "OK", {300, 200});
  // The way back from AddButton: the button sits at (-660, -340) from the middle, which gives
  // (300, 200) on the screen again.
  EXPECT_EQ(s.engine.input().ScreenPointOf(ok.gameObject()), (Vector2{300, 200}));
  s.engine.input().ClickObject(ok.gameObject());
  EXPECT_THAT(s.clicks, ElementsAre("OK"));

  Button& off = s.AddButton(ui, "Off", {3000, 200});
  // Caught by hand because the message is compared word for word; ADD_FAILURE covers the case
  // where nothing is thrown.
  try {
    s.engine.input().ScreenPointOf(off.gameObject());
    ADD_FAILURE() << "a button off the screen cannot be pressed";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "`UI/Off` in scene `Room` cannot be pressed: its button's centre (3000, 200) is off the screen");
  }
  // A disabled button gives no point to press, even though its centre is on the screen.
  ok.SetEnabled(false);
  EXPECT_THROW(s.engine.input().ScreenPointOf(ok.gameObject()), std::runtime_error);
}

}  // namespace
}  // namespace orvo::engine
