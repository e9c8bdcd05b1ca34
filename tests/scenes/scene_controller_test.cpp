/*
 * Runs the scene controller inside a started fixture game and checks what it announces, logs,
 * throws and records as scenes open, close and change chapter. A request to open or close only
 * starts the work, so the tests tick frames through Open, RunUntil or Settle before they look at
 * its outcome. They then compare the recorded events, the fade's alpha, the engine's loaded scenes
 * and the controller's own books. Events pile up in the game object, so a test clears them after
 * its setup and before the step it measures. Path normalization and the chapter lookup are tested
 * without a game.
 */
#include "scenes/scene_controller_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/exceptions.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/pointer_input.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"
#include "scene_controller_game.h"
#include "scenes/scene_controller.h"
#include "services/opened_scene_types.h"
#include "services/timer_service.h"
#include "state/global_settings.h"
#include "support/settings_content.h"

namespace orvo::scenes_test {
namespace {

using log::CaptureSink;
using log::Level;
using ::testing::ElementsAre;

// Opened, Closed and Closing build the same strings that ControllerGame::Listen records, so the
// wording has to change in both places together. BeforeSceneOpen has no helper because it carries
// the bare scene name instead of the path.
std::string Opened(const std::string& path, SceneType type) { return "AfterSceneOpen " + path + " " + SceneTypeName(type); }
std::string Closed(const std::string& path, SceneType type) {
  return "AfterSceneClosed " + path + " " + SceneTypeName(type);
}
std::string Closing(const std::string& path, SceneType type) {
  return "BeforeSceneClose " + path + " " + SceneTypeName(type);
}

// The name is resolved from the expected normalized path, not from the actual result, so a failure
// in one function does not show up as a failure of the other.
TEST(SceneControllerPaths, Normalization) {
  struct Case {
    const char* path;
    const char* normalized;
    const char* name;
  };
  // Prefix and extension are added independently: `Game/Scenes/Room` gains both,
  // `Assets/Game/Scenes/Room` only the extension, `Room.v2.scene` only the prefix. The name loses
  // just its last extension, which is why `Room.v2` keeps its dot.
  const Case cases[] = {
      {"Game/Scenes/Room", "Assets/Game/Scenes/Room.scene", "Room"},
      {"Assets/Game/Scenes/Room.scene", "Assets/Game/Scenes/Room.scene", "Room"},
      {"Assets/Game/Scenes/Room", "Assets/Game/Scenes/Room.scene", "Room"},
      // Both tests look anywhere in the path, not only at its ends.
      {"Game/My.scenes/Room", "Assets/Game/My.scenes/Room", "Room"},
      {"Old/Assets/Room.scene", "Old/Assets/Room.scene", "Room"},
      {"Room.v2.scene", "Assets/Room.v2.scene", "Room.v2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(SceneController::NormalizeScenePath(c.path), c.normalized);
    EXPECT_EQ(SceneController::ResolveSceneNameFromPath(c.normalized), c.name);
  }
}

// The dispatcher's BEFORE_SCENE_OPEN comes before the old room closes, while the BeforeSceneOpen
// event comes only after that closing has finished. Listeners of the two therefore see different
// states of the game.
TEST(SceneController, MainSceneChangeAnnouncesInOrderBehindTheFade) {
  ControllerGame game;
  // With no main scene open yet there is nothing to close, so the first opening yields three
  // events without a closing pair.
  game.Open(kRoom1, SceneType::Regular);
  EXPECT_THAT(game.events, ElementsAre("BEFORE_SCENE_OPEN Regular", "BeforeSceneOpen Room1 Regular",
                                       Opened(kRoom1, SceneType::Regular)));
  game.events.clear();

  game.Open(kRoom2, SceneType::Regular);
  EXPECT_THAT(game.events,
              ElementsAre("BEFORE_SCENE_OPEN Regular", Closing(kRoom1, SceneType::Regular),
                          Closed(kRoom1, SceneType::Regular), "BeforeSceneOpen Room2 Regular",
                          Opened(kRoom2, SceneType::Regular)));
  // The old room closed behind a fully opaque screen, and the new one faded in.
  ASSERT_EQ(game.alphaAtClose.size(), 1u);
  // alphaAtClose is not cleared along with the events. Its one entry is still Room1's, because the
  // first opening closed nothing.
  EXPECT_FLOAT_EQ(game.alphaAtClose[0], 1);
  EXPECT_FLOAT_EQ(game.FadeAlpha(), 0);
  EXPECT_EQ(game.engine().scenes().GetSceneByPath(kRoom1), nullptr);
  EXPECT_TRUE(game.controller().IsOpened(SceneType::Regular));
  EXPECT_EQ(game.controller().GetCurrentRegularScenePath(), kRoom2);
}

TEST(SceneController, ZoomOpensAndClosesWithoutFade) {
  ControllerGame game;
  game.Open(kRoom1, SceneType::Regular);
  game.events.clear();
  game.Open(kZoom1, SceneType::Zoom);
  EXPECT_THAT(game.events,
              ElementsAre("BEFORE_SCENE_OPEN Zoom", "BeforeSceneOpen Zoom1 Zoom", Opened(kZoom1, SceneType::Zoom)));
  EXPECT_TRUE(game.controller().IsAnyZoomOpen());
  EXPECT_FLOAT_EQ(game.FadeAlpha(), 0);
  ASSERT_TRUE(game.controller().lastZoomSceneOpened);
  EXPECT_EQ(game.controller().lastZoomSceneOpened->ScenePath(), kZoom1);

  game.events.clear();
  // CloseScene returns a wait object at once and the zoom goes away over the following frames. The
  // check that it is not done yet holds only because no frame has been ticked in between.
  const auto wait = game.controller().CloseScene(SceneType::Zoom);
  ASSERT_TRUE(wait);
  EXPECT_FALSE(wait->isDone());
  game.RunUntil([&] { return wait->isDone(); });
  EXPECT_THAT(game.events, ElementsAre(Closing(kZoom1, SceneType::Zoom), Closed(kZoom1, SceneType::Zoom)));
  EXPECT_FALSE(game.controller().IsAnyZoomOpen());
  // openedScenes is keyed by kind, so a closed zoom has to lose its entry altogether, not just
  // have its path blanked.
  EXPECT_FALSE(game.controller().openedScenes.contains(SceneType::Zoom));
}

TEST(SceneController, FadeTakesItsDurationAndBlocksThePointerMeanwhile) {
  ControllerGame game;
  engine::PointerInput& input = game.engine().input();
  EXPECT_FALSE(input.IsBlocked());
  // OpenScene is called directly because Open would tick until the fade had ended and hide the
  // frames this test samples.
  game.controller().OpenScene(kRoom1, SceneType::Regular, false);

  // fadeDuration 0.5 at 0.1 s frames: a fifth per frame, the first step as the fade starts, so
  // the screen is opaque 0.5 s after the request.
  std::vector<float> climb;
  // Alpha is sampled before each tick, giving 0.2, 0.4, 0.6 and 0.8. The fifth step reaches 1 and
  // ends the loop, hence four samples. The bound of 20 keeps a stuck fade from looping forever,
  // and the size check then fails.
  while (game.FadeAlpha() < 1 && climb.size() < 20) {
    EXPECT_TRUE(input.IsBlocked());
    EXPECT_TRUE(game.controller().isFading);
    climb.push_back(game.FadeAlpha());
    game.Tick();
  }
  ASSERT_EQ(climb.size(), 4u);
  for (std::size_t i = 0; i < climb.size(); ++i) EXPECT_NEAR(climb[i], 0.2f * static_cast<float>(i + 1), 1e-4f);
  // Opaque, the fade is over and no longer blocks while the rooms change behind it.
  game.Tick();
  EXPECT_FALSE(game.controller().isFading);
  EXPECT_FALSE(input.IsBlocked());
  // This waits through the second half, where the room is loaded and the screen clears again. The
  // pointer must be free at the end of this fade too.
  game.RunUntil([&] { return game.controller().IsOpened(kRoom1) && !game.controller().isFading; });
  EXPECT_FLOAT_EQ(game.FadeAlpha(), 0);
  EXPECT_FALSE(input.IsBlocked());
}

// Each case gets a fresh game with Room1 open, arranges a conflict and then makes the request to
// be refused. OpenScene does not throw at its caller for these: the refusal arrives in the log at
// the Exception level.
TEST(SceneController, RefusalsStopTheOpeningWithTheirTexts) {
  struct Case {
    const char* what;
    std::function<void(ControllerGame&)> arrange;
    std::string path;
    SceneType type;
    std::string error;
    // True when the refusal comes only after BEFORE_SCENE_OPEN has been dispatched. Of these cases
    // that is just the second zoom, refused because its kind is taken.
    bool dispatchedFirst;
    // The arranged request for the same path still announces its own opening.
    bool arrangedOpeningAnnounced;
  };
  const std::vector<Case> cases = {
      {"the same zoom while it is still opening",
       [](ControllerGame& g) { g.controller().OpenScene(kZoom1, SceneType::Zoom, false); }, kZoom1, SceneType::Zoom,
       "Will not open scene `" + kZoom1 + "`, because are we currently opening it.", false, true},
      {"a second zoom while one is open", [](ControllerGame& g) { g.Open(kZoom1, SceneType::Zoom); }, kZoom2,
       SceneType::Zoom,
       "Scene with type `Zoom` was already opened " + kZoom1 + ". Will not open second time: " + kZoom2, true, false},
      {"a scene that is already loaded", [](ControllerGame& g) { g.Open(kZoom1, SceneType::Zoom); }, kZoom1,
       SceneType::Zoom, "Will not open the same scene `" + kZoom1 + "` second time.", false, false},
      {"a blank path", [](ControllerGame&) {}, "  ", SceneType::Zoom, "scenePath", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ControllerGame game;
    game.Open(kRoom1, SceneType::Regular);
    c.arrange(game);
    // Clearing after the arrangement drops the BEFORE_SCENE_OPEN of the arranged request, so what
    // is counted below belongs to the refused one. In the first case the arranged opening is still
    // under way and finishes during Settle.
    game.events.clear();
    CaptureSink log;
    game.controller().OpenScene(c.path, c.type, false);
    game.Settle();
    EXPECT_TRUE(log.Contains(Level::Exception, c.error)) << "log held no `" << c.error << "`";
    // Refused before anything is announced, or just after the dispatch when the kind is taken.
    EXPECT_EQ(std::count(game.events.begin(), game.events.end(), "BEFORE_SCENE_OPEN Zoom"), c.dispatchedFirst ? 1 : 0);
    // BeforeSceneOpen carries the name `Zoom1`, not the path, so it does not match here. An
    // arranged opening that finishes late therefore counts once, through its AfterSceneOpen.
    EXPECT_EQ(std::count_if(game.events.begin(), game.events.end(),
                            [&](const std::string& e) { return e.find(c.path) != std::string::npos; }),
              c.arrangedOpeningAnnounced ? 1 : 0)
        << "the refused request announces nothing of its own";
    // A refusal must leave the main scene's entry as it was.
    EXPECT_EQ(game.controller().openedScenes.at(SceneType::Regular), kRoom1);
  }
}

TEST(SceneController, MainSceneClosesEveryOverlayButTheBackgroundInteractables) {
  ControllerGame game;
  game.Open(kRoom1, SceneType::Regular);
  game.Open(kBackground, SceneType::BackgroundInteractables);
  game.Open(kZoom1, SceneType::Zoom);
  // Pager is opened before PauseScreen but closes after it below. That difference tells the order
  // of kinds apart from the order of opening.
  game.Open(kPager, SceneType::Pager);
  game.Open(kPause, SceneType::PauseScreen);
  game.events.clear();

  game.Open(kRoom2, SceneType::Regular);
  const std::vector<std::string> closed = EventsStartingWith(game.events, "AfterSceneClosed");
  // The previous main scene first, then the overlays in the order of their kinds.
  EXPECT_THAT(closed, ElementsAre(Closed(kRoom1, SceneType::Regular), Closed(kZoom1, SceneType::Zoom),
                                  Closed(kPause, SceneType::PauseScreen), Closed(kPager, SceneType::Pager)));
  // Every close finished before the new room was announced.
  EXPECT_EQ(game.events.back(), Opened(kRoom2, SceneType::Regular));
  // Comparing the whole map also catches a stale overlay entry, which a check of single kinds
  // could miss.
  EXPECT_EQ(game.controller().openedScenes,
            (std::map<SceneType, std::string>{{SceneType::Regular, kRoom2}, {SceneType::BackgroundInteractables, kBackground}}));
  EXPECT_NE(game.engine().scenes().GetSceneByPath(kBackground), nullptr);
}

// Room1 and Room2 share a chapter and Hall belongs to the next one. Moving between them separates
// an ordinary room change from one that also unlocks a chapter, stops audio and resets the books.
TEST(SceneController, ChapterChangeUnlocksStopsAudioAndResetsTheBookkeeping) {
  ControllerGame game;
  GlobalSettings& global = GlobalSettings::Instance();
  game.Open(kRoom1, SceneType::Regular);
  EXPECT_EQ(global.ChaptersUnlocked(), 1);
  // A main scene change leaves background interactables open, so this entry is still in the books
  // when the chapter changes and gives the reset something to report.
  game.Open(kBackground, SceneType::BackgroundInteractables);

  // The same chapter: nothing of a chapter change.
  CaptureSink sameChapter;
  game.Open(kRoom2, SceneType::Regular);
  // The counter runs from the start of the game, so zero also shows that opening the first room
  // stopped no music.
  EXPECT_EQ(game.audio.musicStops, 0);
  EXPECT_FALSE(sameChapter.Contains("This is an informational exception"));
  EXPECT_EQ(global.ChaptersUnlocked(), 1);

  CaptureSink nextChapter;
  game.Open(kHall, SceneType::Regular);
  EXPECT_EQ(global.ChaptersUnlocked(), 2);
  EXPECT_EQ(game.audio.musicStops, 1);
  EXPECT_EQ(game.audio.soundStops, 1);
  // Only the background scene was still in the books; the empty dictionaries say nothing.
  EXPECT_EQ(nextChapter.Texts(Level::Error),
            std::vector<std::string>{"This is an informational exception, user can play a game. There were opened "
                                     "scenes <`BackgroundInteractables`: `" +
                                     kBackground + "`> while reseting scene variables."});
  // The reset removes the background's entry, yet Hall must be recorded once the opening is over.
  EXPECT_FALSE(game.controller().openedScenes.contains(SceneType::BackgroundInteractables));
  EXPECT_EQ(game.controller().openedScenes.at(SceneType::Regular), kHall);

  // Back to an earlier chapter leaves the chapters reached alone.
  game.Open(kRoom1, SceneType::Regular);
  // Going back stops the music again, bringing the count to 2, while the unlocked count stays at
  // 2. Audio follows a chapter change in either direction; unlocking only moves forward.
  EXPECT_EQ(global.ChaptersUnlocked(), 2);
  EXPECT_EQ(game.audio.musicStops, 2);
}

// Stopped music serves as the sign of a chapter change. Room1 is in the first chapter, so going to
// the menu stops nothing; Hall is in the second, so it stops once. Leaving Outside does not count
// as a change either.
TEST(SceneController, EngineMainMenuBelongsToTheFirstChapter) {
  struct Case {
    std::string from;
    int audioStops;
  };
  for (const Case& c : {Case{kRoom1, 0}, Case{kHall, 1}, Case{kOutside, 0}}) {
    SCOPED_TRACE(c.from);
    ControllerGame game;
    game.Open(c.from, SceneType::Regular);
    game.Open(kMainMenu, SceneType::MainMenu);
    EXPECT_EQ(game.audio.musicStops, c.audioStops);
    EXPECT_TRUE(game.controller().IsMainMenuOpen());
  }
}

TEST(SceneController, WrongKindFailsAndNeverCountsAsOpen) {
  ControllerGame game;
  game.Open(kRoom1, SceneType::Regular);
  CaptureSink log;
  // Open cannot be used here: it waits for IsOpened, which does not become true for a scene of the
  // wrong kind, and would give up after its frame limit.
  game.controller().OpenScene(kZoom1, SceneType::InnerZoom, false);
  game.Settle();
  EXPECT_TRUE(log.Contains(Level::Exception,
                           "Scene `Zoom1` is type Zoom, but opened as InnerZoom. Please change it in opening reaction."));
  EXPECT_FALSE(game.controller().IsOpened(SceneType::InnerZoom));
  EXPECT_FALSE(game.controller().IsOpened(SceneType::Zoom));
  // The failed scene stays in the opening set under the requested kind, and GetSceneType reports
  // that request rather than the content's kind. CloseRefusals below relies on this state.
  EXPECT_TRUE(game.controller().IsOpening(SceneType::InnerZoom));
  EXPECT_EQ(game.controller().GetSceneType(kZoom1), SceneType::InnerZoom);
}

// When the books have no entry for a kind, CloseScene looks for a loaded scene whose content is of
// that kind. Such a scene gets the same closing events as one the controller opened itself.
TEST(SceneController, ClosingAKindFoundOnlyByItsContent) {
  ControllerGame game;
  game.Open(kRoom1, SceneType::Regular);
  {
    // Loaded behind the controller's back: it says so, and the zoom stays out of the books.
    CaptureSink log;
    game.engine().scenes().LoadSceneAsync(kZoom1);
    game.Tick(2);
    EXPECT_TRUE(log.Contains(Level::Exception, "Scene `" + kZoom1 + "` was loaded, but it was never added to currently "
                                                                    "opening `<none>` scenes dict. "));
  }
  EXPECT_FALSE(game.controller().openedScenes.contains(SceneType::Zoom));
  game.events.clear();
  const auto wait = game.controller().CloseScene(SceneType::Zoom);
  ASSERT_TRUE(wait);
  game.RunUntil([&] { return wait->isDone(); });
  EXPECT_EQ(game.engine().scenes().GetSceneByPath(kZoom1), nullptr);
  EXPECT_THAT(game.events, ElementsAre(Closing(kZoom1, SceneType::Zoom), Closed(kZoom1, SceneType::Zoom)));
  EXPECT_TRUE(game.controller().currentlyClosingScenes.empty());
}

// Both load orders are tried, so a choice made by name or path would fail one of the two cases.
TEST(SceneController, ClosingAKindFoundOnlyByItsContentTakesTheFirstLoadedOfTies) {
  struct Case {
    std::vector<std::string> loaded;  // in this order, behind the controller's back
  };
  for (const Case& c : {Case{{kZoom1, kZoom2}}, Case{{kZoom2, kZoom1}}}) {
    SCOPED_TRACE(c.loaded.front() + " first");
    ControllerGame game;
    game.Open(kRoom1, SceneType::Regular);
    {
      // The messages about scenes the controller did not request are expected here. The test above
      // checks their text.
      const CaptureSink log;
      for (const std::string& path : c.loaded) {
        game.engine().scenes().LoadSceneAsync(path);
        // The frames between the loads let one scene finish before the next begins, which makes
        // the load order definite.
        game.Tick(2);
      }
    }
    // The load order doubles as the expected closing order: the first close takes the scene loaded
    // first, and the second takes the one that is left.
    for (const std::string& expected : c.loaded) {
      game.events.clear();
      const auto wait = game.controller().CloseScene(SceneType::Zoom);
      ASSERT_TRUE(wait);
      game.RunUntil([&] { return wait->isDone(); });
      EXPECT_THAT(game.events, ElementsAre(Closing(expected, SceneType::Zoom), Closed(expected, SceneType::Zoom)));
    }
  }
}

// CloseScene refuses in two ways. It throws when no scene of the kind exists or when the one it
// finds is still opening, but returns an empty wait when the scene is already closing.
TEST(SceneController, CloseRefusals) {
  ControllerGame game;
  game.Open(kRoom1, SceneType::Regular);
  // The inner catch checks the text and rethrows, so that EXPECT_THROW can still check the type.
  EXPECT_THROW(
      {
        try {
          (void)game.controller().CloseScene(SceneType::Pager);
        } catch (const OrvoEngineException& e) {
          EXPECT_STREQ(e.what(),
                       "Can't close scene Pager because it's not in open scenes dict nor any opened scene has this type.");
          throw;
        }
      },
      OrvoEngineException);

  game.Open(kZoom1, SceneType::Zoom);
  // No frame is ticked after this call, so the zoom is still closing when the second close is
  // asked for.
  const auto first = game.controller().CloseScene(SceneType::Zoom);
  ASSERT_TRUE(first);
  CaptureSink log;
  // The zoom is closing: a second close has nothing to do. It is what every background click of a
  // zoom meets (its press and its click each ask), so it is a warning, not an error.
  EXPECT_FALSE(game.controller().CloseScene(SceneType::Zoom));
  EXPECT_EQ(log.Texts(Level::Warning), std::vector<std::string>{"Scene is not opened, there is nothing to close `" + kZoom1 + "`."});
  EXPECT_EQ(log.Count(Level::Error), 0u);
  // Zoom1 has to be gone before the last part, or closing the kind Zoom could meet it instead of
  // Zoom2.
  game.RunUntil([&] { return first->isDone(); });

  // A zoom opened as the wrong kind stays in the opening set; closing its kind finds it by its
  // content and refuses.
  game.controller().OpenScene(kZoom2, SceneType::InnerZoom, false);
  game.Settle();
  try {
    (void)game.controller().CloseScene(SceneType::Zoom);
    // Reached only if CloseScene returned normally, so a missing exception fails the test instead
    // of passing unnoticed.
    ADD_FAILURE() << "closed a zoom that is still opening";
  } catch (const OrvoEngineException& e) {
    EXPECT_EQ(std::string(e.what()), "Trying to close a scene that is currently opening `" + kZoom2 + "`.");
  }
}

TEST(SceneController, ListenerFailuresOnClosingAreLoggedAndTheCloseGoesOn) {
  ControllerGame game;
  game.Open(kRoom1, SceneType::Regular);
  game.Open(kZoom1, SceneType::Zoom);
  GameEvents& events = GameEvents::current();
  // These two are added on top of the game's own listeners. ControllerGame removes only the ids it
  // kept itself, so the test must remove these by theirs.
  const HandlerId before = events.BeforeSceneClose.Add([](const std::string&, SceneType) { throw std::runtime_error("busy"); });
  const HandlerId after = events.AfterSceneClosed.Add([](const std::string&, SceneType) { throw std::runtime_error("gone"); });
  CaptureSink log;
  const auto wait = game.controller().CloseScene(SceneType::Zoom);
  // The check of `wait` before its use turns a refused close into an ordinary test failure after
  // the frame limit instead of a null dereference.
  game.RunUntil([&] { return wait && wait->isDone(); });
  events.BeforeSceneClose.Remove(before);
  events.AfterSceneClosed.Remove(after);
  // Each message once: the listener's on the inner line.
  const std::vector<std::string> errors = log.Texts(Level::Exception);
  EXPECT_THAT(errors, ElementsAre("Exception occured on BeforeSceneCloseEvent\n  inner: busy",
                                  "Exception occured on AfterSceneClosedEvent\n  inner: gone"));
  EXPECT_TRUE(log.Contains("Closing scene Zoom, path: Zoom1."));
  // The books are updated although both listeners threw, so a failing listener cannot leave the
  // zoom counted as open.
  EXPECT_FALSE(game.controller().openedScenes.contains(SceneType::Zoom));
}

TEST(SceneController, ActivePlayableSceneIsTheHighestPriorityOpen) {
  ControllerGame game;
  // A pause screen alone is not playable, so the query throws rather than naming it.
  game.Open(kPause, SceneType::PauseScreen);
  EXPECT_THROW(game.controller().GetCurrentlyActivePlayableSceneType(), NoActivePlayableScenesException);

  game.Open(kRoom1, SceneType::Regular);
  // The item opens before the zoom and still wins, which shows that priority decides and not the
  // latest opening.
  game.Open(kItem, SceneType::InventoryZoom);
  game.Open(kZoom1, SceneType::Zoom);
  EXPECT_EQ(game.controller().GetCurrentlyActivePlayableSceneType(), SceneType::InventoryZoom);
  EXPECT_EQ(game.controller().GetCurrentlyActivePlayableScenePath(), kItem);
  // What services and interactables see through the context is the same answer.
  ISceneController& bound = game.context().injectionBinder().Get<ISceneController>();
  EXPECT_EQ(bound.GetCurrentlyActivePlayableSceneType(), SceneType::InventoryZoom);
  // The timer drops callbacks against the kinds the controller has open.
  const auto kinds = game.context().injectionBinder().Get<IOpenedSceneTypes>().OpenedSceneTypes();
  // The list follows the order of kinds: Zoom stands before InventoryZoom although it opened
  // later. PauseScreen is no longer in it once Room1 has been opened.
  EXPECT_EQ(kinds, (std::vector<SceneType>{SceneType::Regular, SceneType::Zoom, SceneType::InventoryZoom}));
}

TEST(SceneController, IsWhatTheContextBindsAndOnlyItsBooksSayWhatIsOpen) {
  ControllerGame game;
  game.Open(kRoom1, SceneType::Regular);
  mediation::Injector& injector = game.context().injectionBinder();
  // The controller itself, behind both interfaces.
  EXPECT_EQ(&injector.Get<ISceneController>(), static_cast<ISceneController*>(&game.controller()));
  // The casts compare like with like: a class with several bases may have a different address for
  // each interface, so comparing with the plain controller pointer would not be reliable.
  EXPECT_EQ(&injector.Get<IOpenedSceneTypes>(), static_cast<IOpenedSceneTypes*>(&game.controller()));

  // A close-up loaded behind its back is loaded, but open for no one who asks the controller.
  {
    const CaptureSink log;
    game.engine().scenes().LoadSceneAsync(kZoom2);
    game.Tick(2);
  }
  // Confirms that the engine really holds the scene. Without this, the checks that the controller
  // does not count it as open would also pass if the load had failed.
  ASSERT_NE(game.engine().scenes().GetSceneByPath(kZoom2), nullptr);
  const ISceneController& bound = injector.Get<ISceneController>();
  EXPECT_FALSE(bound.IsAnyZoomOpen());
  EXPECT_FALSE(bound.IsOpenedOrOpening(SceneType::Zoom));
  EXPECT_EQ(bound.GetCurrentlyActivePlayableScenePath(), kRoom1);
  EXPECT_EQ(injector.Get<IOpenedSceneTypes>().OpenedSceneTypes(), std::vector<SceneType>{SceneType::Regular});
  // Its kind was worked out all the same: it is the last close-up that opened.
  EXPECT_EQ(bound.GetLastZoomScenePath(), kZoom2);
}

TEST(SceneController, TheChapterOfAPathFollowsTheOneRuleOfTheChapterLookup) {
  // Declared before the engine so that it is destroyed after it: the controller lives in an engine
  // scene and keeps a pointer to these settings.
  test::SettingsContent content;
  engine::Engine engine;
  SceneController& controller =
      engine.scenes().CreateScene("Persistent").CreateObject("Scene Controller").AddComponent<SceneControllerView>().controller();
  const GameSettings& settings = content.settings();
  // No game runs here to supply settings, so the controller is pointed at the test content by
  // hand.
  controller.gameSettings = &settings;
  // A main scene of chapter 2 that chapter 1 lists among its zooms: chapter by chapter, chapter 1.
  EXPECT_EQ(controller.FigureOutChapter(test::ScenePath("Shared")), settings.chapters[0]);
  EXPECT_EQ(controller.FigureOutChapter(test::ScenePath("Cellar")), settings.chapters[1]);
  // Unlike the story's lookup, the controller counts the special scenes a chapter lists.
  EXPECT_EQ(controller.FigureOutChapter(test::ScenePath("Pause")), settings.chapters[4]);
  // The engine's own menu path gives the first chapter, in line with the main menu test above,
  // where coming from Room1 stops no music.
  EXPECT_EQ(controller.FigureOutChapter("Assets/Orvo Engine Submodule/Scenes/Menu.scene"), settings.chapters[0]);
  // A path listed nowhere and a blank one both yield null instead of an exception, so callers have
  // to allow for a missing chapter.
  EXPECT_EQ(controller.FigureOutChapter(test::ScenePath("Orphan")), nullptr);
  EXPECT_EQ(controller.FigureOutChapter(" "), nullptr);
}

TEST(SceneController, TimersOfAClosedZoomAreDroppedWhileTheRoomsRun) {
  ControllerGame game;
  game.Open(kRoom1, SceneType::Regular);
  game.Open(kZoom1, SceneType::Zoom);
  ITimerService& timer = game.context().injectionBinder().Get<ITimerService>();
  std::vector<std::string> ran;
  timer.AddOnce(1, TimerContext::CurrentScene, SceneType::Zoom, TimerAction([&] { ran.push_back("zoom"); }));
  timer.AddOnce(1, TimerContext::CurrentScene, SceneType::Regular, TimerAction([&] { ran.push_back("room"); }));
  const auto wait = game.controller().CloseScene(SceneType::Zoom);
  game.RunUntil([&] { return wait && wait->isDone(); });
  // Fifteen frames of 0.1 s make 1.5 s, more than the 1 s both timers wait. A missing `zoom` was
  // therefore dropped and is not merely late.
  game.Tick(15);
  EXPECT_EQ(ran, std::vector<std::string>{"room"});
}

TEST(SceneController, IsOpenedFollowsWhicheverRegularSceneIsOpen) {
  ControllerGame game;
  game.Open(kRoom1, SceneType::Regular);
  game.Open(kRoom2, SceneType::Regular);
  // IsOpened asks by kind or by path. The kind stays open across the room change, while of the two
  // paths only the newer one is.
  EXPECT_TRUE(game.controller().IsOpened(SceneType::Regular));
  EXPECT_TRUE(game.controller().IsOpened(kRoom2));
  EXPECT_FALSE(game.controller().IsOpened(kRoom1));
  // Kinds stay recorded for good.
  EXPECT_EQ(game.controller().GetSceneType(kRoom1), SceneType::Regular);
  // A path that was not opened gives Unknown instead of an exception.
  EXPECT_EQ(game.controller().GetSceneType("Assets/Nowhere.scene"), SceneType::Unknown);
}

TEST(SceneController, MissingSceneFileIsReportedAndDoesNotBlockTheNextTry) {
  ControllerGame game;
  CaptureSink log;
  game.controller().OpenScene(kScenes + "Missing.scene", SceneType::Zoom, false);
  game.Settle();
  EXPECT_TRUE(log.Contains(Level::Exception, "Scene `" + kScenes + "Missing.scene` could not be opened"));
  // Unlike a scene of the wrong kind, a missing one leaves the opening set. If it stayed there, a
  // retry would be refused as already opening.
  EXPECT_FALSE(game.controller().IsOpening(kScenes + "Missing.scene"));
}

}  // namespace
}  // namespace orvo::scenes_test
