// The small views tied to the camera and the screen: sprites out of the view switched off, layout
// moved on narrow screens, game time stopped while paused, the tracer of moved objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"
#include "player/aspect_ratio_adaptation.h"
#include "player/camera_extensions.h"
#include "player/sprite_distance_turn_off.h"
#include "player/time_scale_controller.h"
#include "player/tween_tracer.h"
#include "support/player_game.h"

namespace orvo {
namespace {

using engine::Vector3;

// Runs small screen and camera views and checks what they leave behind: renderers switched on or
// off, a button moved, the time scale, marker objects. Gallery tests start from a whole game with
// the Gallery scene opened by SetUp and look its objects up by scene and path. The other tests
// build a bare engine by hand, so screen size and time scale are set directly. Views that work
// frame by frame need a tick before a test looks; those driven by GameEvents::current() are
// checked right after the event, with no tick between.
class Gallery : public ::testing::Test {
 protected:
  void SetUp() override { game.Open("Gallery", SceneType::Regular); }
  bool Shown(const std::string& path) { return game.Get<engine::SpriteRenderer>("Gallery", "Pictures/" + path).enabled(); }

  test::PlayerGame game;
};

TEST_F(Gallery, SpritesOutsideTheMainCamerasViewAreSwitchedOff) {
  // The camera stands at its left limit, x -11.1, showing -20 to -2.2.
  game.Wait(0.5f);
  EXPECT_TRUE(Shown("Left"));
  EXPECT_FALSE(Shown("Middle")) << "from -1 to 1: out of the view, whatever its depth";
  EXPECT_FALSE(Shown("Middle/Inner"));
  EXPECT_FALSE(Shown("Right"));

  // Looking at the middle now (the rig puts the camera back on the next frame).
  game.Get<engine::Camera>("Gallery", "Main Camera").transform().SetPosition({0, 0, -10});
  auto& check = game.Get<SpriteDistanceTurnOff>("Gallery", "Pictures");
  // Called by hand with no tick before it: a frame would let the rig put the camera back, and the
  // old view would be checked again.
  check.Check();
  EXPECT_FALSE(Shown("Left"));
  EXPECT_TRUE(Shown("Middle"));
  EXPECT_TRUE(Shown("Middle/Inner"));
  EXPECT_FALSE(Shown("Right"));
}

TEST_F(Gallery, TheSpriteCheckRunsOnRealTimeAtMostEveryFrequency) {
  auto& check = game.Get<SpriteDistanceTurnOff>("Gallery", "Pictures");
  engine::SpriteRenderer& right = game.Get<engine::SpriteRenderer>("Gallery", "Pictures/Right");
  game.Wait(0.5f);
  // Game time stands still; the check still runs, but not before `frequency` seconds have passed.
  game.engine().SetTimeScale(0);
  // Right lies out of the view, so the next check has to switch it off again; that makes the check
  // visible without looking at its timer.
  right.SetEnabled(true);
  game.Tick();
  const float last = check.lastCheck;
  int frames = 0;
  // The limit of 100 frames ends the loop if no check ever comes, and the expectation after it
  // then fails instead of the test hanging.
  while (check.lastCheck == last && frames < 100) {
    EXPECT_TRUE(right.enabled()) << "no check between two";
    game.Tick();
    ++frames;
  }
  EXPECT_FALSE(right.enabled());
  // Holds although the time scale is 0, so lastCheck cannot be taken from game time, which would
  // not have moved.
  EXPECT_GE(check.lastCheck - last, check.frequency);
  // The cast rounds down, hence the one frame more: a frequency of 0.25 at steps of 0.1 would give
  // 2 + 1 = 3 frames, the first at which 0.25 has passed.
  EXPECT_LE(frames, static_cast<int>(check.frequency / test::kPlayerStep) + 1);
  game.engine().SetTimeScale(1);
}

TEST(CameraExtensions, TheCamerasBoundsAreItsViewOnTheScreensShape) {
  engine::Engine engine;
  engine.application().SetScreenSize({1600, 900});
  engine::GameObject& object = engine.scenes().CreateScene("Room").CreateObject("Main Camera");
  object.transform().SetPosition({3, -1, -10});
  auto& camera = object.AddComponent<engine::Camera>();
  // Half the height of the view: 4.5 makes it 9 units high, and the 1600 by 900 screen makes it 9
  // * 1600 / 900 = 16 wide.
  camera.orthographicSize = 4.5f;
  const Bounds2D bounds = CameraExtensions::OrthographicBounds2D(camera);
  // The bounds are flat: x and y follow the camera, while its depth of -10 is dropped.
  EXPECT_EQ(bounds.center, (Vector3{3, -1, 0}));
  EXPECT_FLOAT_EQ(bounds.size.x, 16);
  EXPECT_FLOAT_EQ(bounds.size.y, 9);
}

// A button on a panel, and the place it takes on tablets.
struct Layout {
  Layout() {
    engine::Scene& scene = engine.scenes().CreateScene("Menu");
    engine::GameObject& panel = scene.CreateObject("Panel");
    engine::GameObject& other = scene.CreateObject("Tablet Places");
    place = &other.CreateChild("Button Place").transform();
    place->SetLocalPosition({-200, 40, 0});
    place->SetLocalScale({0.8f, 0.8f, 1});
    button = &panel.CreateChild("Button");
    button->transform().SetLocalPosition({300, -400, 0});
    button->AddComponent<engine::Image>().sprite = "Assets/Game/Pictures/button.png";
    // Switched off before the adaptation is added, so that a test can set the screen size first
    // and only then switch the button on.
    button->SetActive(false);
    adaptation = &button->AddComponent<AspectRatioAdaptation>();
    adaptation->newPosition = engine::MakeHandle(*place);
    adaptation->newSprite = "Assets/Game/Pictures/button-tablet.png";
  }
  // Holds the objects the raw pointers below lead to, so they must not be used after the Layout is
  // gone.
  engine::Engine engine;
  engine::Transform* place = nullptr;
  engine::GameObject* button = nullptr;
  AspectRatioAdaptation* adaptation = nullptr;
};

TEST(AspectRatioAdaptation, ATabletElementMovesOnNarrowScreensOnly) {
  struct Case {
    engine::ScreenSize screen;
    bool moves;
  };
  // Width over height decides: 1024 / 768 is about 1.33 and moves, 1920 / 1080 is about 1.78 and
  // stays. 1440 / 1000 is exactly 1.44 and stays too, which pins the limit from above.
  for (const Case& c : {Case{{1024, 768}, true}, Case{{1920, 1080}, false}, Case{{1440, 1000}, false}}) {
    SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
    // A new layout for each screen, so a button already moved by one case cannot pass for moved in
    // the next.
    Layout fresh;
    fresh.engine.application().SetScreenSize(c.screen);
    fresh.button->SetActive(true);
    fresh.engine.Tick(0.02f);
    // Layout sets neither the ratio nor the sign, so these two lines check the component's
    // defaults.
    EXPECT_FLOAT_EQ(fresh.adaptation->aspectRatio, AspectRatioAdaptation::kTabletAspectRatio);
    EXPECT_EQ(fresh.adaptation->sign, EqualityComparer::LessThan);
    // A moved button becomes a sibling of the place, not its child; its local position then equals
    // the place's own, (-200, 40, 0).
    const bool moved = fresh.button->parent() == fresh.place->gameObject().parent();
    EXPECT_EQ(moved, c.moves);
    EXPECT_EQ(fresh.button->transform().localPosition(), c.moves ? (Vector3{-200, 40, 0}) : (Vector3{300, -400, 0}));
    EXPECT_EQ(fresh.button->GetComponent<engine::Image>()->sprite,
              c.moves ? "Assets/Game/Pictures/button-tablet.png" : "Assets/Game/Pictures/button.png");
  }
}

TEST(AspectRatioAdaptation, ComparesBySignAndRefusesAnUnknownOne) {
  // The screen's value comes first and the limit second, read left to right: 1.33 < 1.44. The
  // pairs of equal values tell the strict signs from the ones that include equality.
  EXPECT_TRUE(AspectRatioAdaptation::Compare(1.33f, 1.44f, EqualityComparer::LessThan));
  EXPECT_FALSE(AspectRatioAdaptation::Compare(1.44f, 1.44f, EqualityComparer::LessThan));
  EXPECT_TRUE(AspectRatioAdaptation::Compare(1.44f, 1.44f, EqualityComparer::LessOrEqual));
  EXPECT_TRUE(AspectRatioAdaptation::Compare(1.78f, 1.44f, EqualityComparer::GreaterThan));
  EXPECT_TRUE(AspectRatioAdaptation::Compare(1.44f, 1.44f, EqualityComparer::GreaterOrEqual));
  EXPECT_TRUE(AspectRatioAdaptation::Compare(2, 2, EqualityComparer::Equal));
  EXPECT_TRUE(AspectRatioAdaptation::Compare(2, 3, EqualityComparer::NotEqual));
  try {
    AspectRatioAdaptation::Compare(1.5f, 2, static_cast<EqualityComparer>(9));
    ADD_FAILURE() << "an unknown sign was taken";
  } catch (const GameLogicException& e) {
    // The sign appears as its number, and the value 2 without decimals.
    EXPECT_EQ(std::string(e.what()), "Unhandled case for 9 values 1.5, 2.");
  }
}

TEST(TimeScaleController, PausingStopsGameTimeUntilResumedOrLeft) {
  engine::Engine engine;
  engine.scenes().CreateScene("Persistent").CreateObject("Time").AddComponent<TimeScaleController>();
  // A frame passes before the first event, so that the controller has started and listens.
  engine.Tick(0.02f);
  GameEvents& events = GameEvents::current();
  events.PauseIconClickedEvent();
  EXPECT_EQ(engine.time().timeScale, 0);
  events.ResumeGameFromPauseEvent();
  EXPECT_EQ(engine.time().timeScale, 1);
  events.PauseIconClickedEvent();
  events.ExitToMenuPressedEvent();
  EXPECT_EQ(engine.time().timeScale, 1);
}

TEST(TimeScaleController, EveryWayThePauseScreenClosesGivesBackTheScaleItFound) {
  struct Case {
    const char* what;
    float before;  // 3: the console's fast-forward; 0: the pager holding time still
    // A pointer to the event to raise, so that one loop can run every way of closing. The pause
    // icon is among them because its second click resumes.
    void (GameEvents::*close)() const;
    // Resuming, by button or icon, gives back `before`, even 0; leaving to the menu gives 1
    // whatever was found, so the menu does not inherit a stopped or fast clock.
    float after;
  };
  const Case cases[] = {
      {"its resume button", 1, &GameEvents::ResumeGameFromPauseEvent, 1},
      {"its resume button, fast-forwarded", 3, &GameEvents::ResumeGameFromPauseEvent, 3},
      {"its resume button, over the pager", 0, &GameEvents::ResumeGameFromPauseEvent, 0},
      {"the pause icon again", 3, &GameEvents::PauseIconClickedEvent, 3},
      {"the pause icon again, over the pager", 0, &GameEvents::PauseIconClickedEvent, 0},
      {"the exit to the main menu", 3, &GameEvents::ExitToMenuPressedEvent, 1},
      {"the exit to the main menu, over the pager", 0, &GameEvents::ExitToMenuPressedEvent, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine engine;
    engine.scenes().CreateScene("Persistent").CreateObject("Time").AddComponent<TimeScaleController>();
    engine.Tick(0.02f);
    // Set after the controller has started: the scale to give back is the one found when pausing,
    // not the one at its start.
    engine.SetTimeScale(c.before);
    GameEvents& events = GameEvents::current();
    events.PauseIconClickedEvent();
    EXPECT_EQ(engine.time().timeScale, 0);
    (events.*c.close)();
    EXPECT_EQ(engine.time().timeScale, c.after);
    // Resuming once more changes nothing.
    events.ResumeGameFromPauseEvent();
    // Guards against a scale kept too long: after leaving from 3 the scale is 1, and a late resume
    // must not bring the 3 back.
    EXPECT_EQ(engine.time().timeScale, c.after);
  }
}

TEST_F(Gallery, TheTracerMarksWhereAMovedObjectStartedAndFinished) {
  auto& tracer = game.Get<TweenTracerView>("Gallery", "Tracer/Crate");
  engine::GameObject& crate = tracer.gameObject();
  // An assertion that ends the test, because the lines below go through this handle.
  ASSERT_NE(tracer.startPosition.Get(), nullptr) << "made when the gallery opened";
  EXPECT_EQ(tracer.startPosition->gameObject().name(), "startPosition");
  EXPECT_EQ(tracer.finishPosition->gameObject().name(), "finishPosition");
  EXPECT_EQ(tracer.startPosition->gameObject().parent(), crate.parent()) << "beside the traced object";
  EXPECT_EQ(tracer.startPosition->localPosition(), (Vector3{4, -1, 0}));

  GameEvents& events = GameEvents::current();
  events.PositionReactionStartedEvent(crate);
  crate.transform().SetLocalPosition({7, 2, 0});
  // The crate already stands at (7, 2, 0) here, so a tracer that ignored whose move had finished
  // would put its finish marker there.
  events.PositionReactionFinishedEvent(game.Object("Gallery", "Player"));
  EXPECT_EQ(tracer.finishPosition->localPosition(), (Vector3{4, -1, 0})) << "another object's move";
  events.PositionReactionFinishedEvent(crate);
  EXPECT_EQ(tracer.startPosition->localPosition(), (Vector3{4, -1, 0}));
  EXPECT_EQ(tracer.finishPosition->localPosition(), (Vector3{7, 2, 0}));

  // The next scene opening makes a fresh pair at the object's place; the old one goes.
  game.Open("Zoom", SceneType::Zoom);
  game.Tick();
  // Read through the tracer again, whose handle now leads to the new marker, made where the crate
  // stands at present.
  EXPECT_EQ(tracer.startPosition->localPosition(), (Vector3{7, 2, 0}));
  // One crate, one start marker and one finish marker make 3; an old pair left behind would make
  // 5.
  EXPECT_EQ(crate.parent()->children().size(), 3u) << "the crate and one pair";
}

}  // namespace
}  // namespace orvo
