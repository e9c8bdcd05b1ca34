// The scene controller's roads beyond plain opening and closing: content bundles, the mediator's
// handlers, the developer console, the item close-up, the way back to the main menu, and runs that
// outlive their scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <any>
#include <string>
#include <vector>

#include "framework/event_data.h"
#include "framework/framework_events.h"
#include "framework/game_events.h"
#include "interaction/interactable_view.h"
#include "inventory/item.h"
#include "platform/bundles/content_bundles.h"
#include "platform/engine/developer_console.h"
#include "platform/log/log.h"
#include "scene_controller_game.h"
#include "scenes/scene_controller_hooks.h"
#include "support/log_order.h"

namespace orvo::scenes_test {
namespace {

using log::CaptureSink;
using log::Level;

// "DOWNLOADING_PROGRESS <status> <size> <percent>" split up.
struct Progress {
  // Sent as a number: 0 on the samples while downloading, 1 after a success and 2 after a failure,
  // as the tests below expect.
  int status;
  // The full download size, the same on each sample; the status that closes a successful download
  // carries 0 instead.
  long long size;
  // A fraction and not a number out of 100: a finished download reports 1.
  float percent;
};
// Picks the progress lines out of the game's recorded events and keeps their order, so the tests
// can tell samples from closing statuses by position alone.
std::vector<Progress> ProgressOf(const std::vector<std::string>& events) {
  std::vector<Progress> out;
  for (const std::string& e : EventsStartingWith(events, "DOWNLOADING_PROGRESS ")) {
    // Zeroed first, because sscanf leaves a field untouched when the text ends early or does not
    // match; such a field then reads as 0.
    Progress p{};
    std::sscanf(e.c_str(), "DOWNLOADING_PROGRESS %d %lld %f", &p.status, &p.size, &p.percent);
    out.push_back(p);
  }
  return out;
}

// The events are read from both ends: samples at the front, the finished download second to last
// and the bare status last. Opening a Regular room afterwards replaces the cave and shows its
// unloading.
TEST(SceneControllerBundles, BundleSceneDownloadsWithProgressThenOpens) {
  ControllerGame game;
  CaptureSink log;
  game.Open(kCave, SceneType::Regular);

  const std::vector<Progress> progress = ProgressOf(game.events);
  // Must stop the test when it fails: the code below takes the front and the element at size() -
  // 2, which would wrap round with fewer than two events.
  ASSERT_GE(progress.size(), 4u) << "a few samples while downloading, the final one and the status";
  const long long size = progress.front().size;
  EXPECT_GT(size, 0);
  EXPECT_TRUE(log.Contains("download size is " + std::to_string(size)));
  // Leaves out the last two events, which are no samples; with four events it checks 0 and 1.
  // Adding 2 to i avoids an unsigned subtraction that could wrap.
  for (std::size_t i = 0; i + 2 < progress.size(); ++i) {
    EXPECT_EQ(progress[i].status, 0);
    EXPECT_EQ(progress[i].size, size);
    // The first sample has no predecessor, and i - 1 would wrap at 0. Equal neighbours are
    // allowed, since a download may stand still between samples.
    if (i) {
      EXPECT_GE(progress[i].percent, progress[i - 1].percent);
    }
  }
  // After the download: its status with the size, then the status alone.
  const Progress final = progress[progress.size() - 2];
  EXPECT_EQ(final.status, 1);
  EXPECT_EQ(final.size, size);
  EXPECT_FLOAT_EQ(final.percent, 1);
  EXPECT_EQ(progress.back().status, 1);
  EXPECT_EQ(progress.back().size, 0);
  EXPECT_EQ(progress.back().percent, 0);
  EXPECT_TRUE(log.Contains("Load scene completed with Succeeded"));
  // The controller holds an entry for the bundle scene while it is open; the end of the test
  // expects the entry to go together with the scene.
  EXPECT_TRUE(game.controller().sceneInstances.contains(kCave));
  EXPECT_EQ(game.events.back(), "AfterSceneOpen " + kCave + " Regular");

  // It unloads through its bundle handle.
  game.Open(kRoom1, SceneType::Regular);
  EXPECT_EQ(game.engine().scenes().GetSceneByPath(kCave), nullptr);
  EXPECT_FALSE(game.controller().sceneInstances.contains(kCave));
}

// A failed download ends with no scene loaded, yet the path still counts as opening. That state is
// what turns down the second request.
TEST(SceneControllerBundles, FailedDownloadLeavesThePathOpening) {
  ControllerGame game;
  game.session().bundles().SetFailure(kCave, "no network");
  game.controller().OpenScene(kCave, SceneType::Regular, false);
  game.Settle();
  const std::vector<Progress> progress = ProgressOf(game.events);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back().status, 2) << "the loading bar is left with the failure";
  // Unlike the bare status after a success, the last event of a failure still carries the size.
  EXPECT_GT(progress.back().size, 0);
  EXPECT_EQ(game.engine().scenes().GetSceneByPath(kCave), nullptr);
  EXPECT_TRUE(game.controller().IsOpening(kCave));

  // Created only after the first attempt, so the refusal found in it must come from the second
  // request.
  CaptureSink log;
  game.controller().OpenScene(kCave, SceneType::Regular, false);
  game.Settle();
  EXPECT_TRUE(log.Contains(Level::Exception, "Will not open scene `" + kCave + "`, because are we currently opening it."));
}

// The first opening fetches the bundle and the room then replaces the cave, so the third opening
// finds the scene unloaded but its content already present.
TEST(SceneControllerBundles, NothingToDownloadLoadsEvenWhenTheDownloadFails) {
  ControllerGame game;
  game.Open(kCave, SceneType::Regular);
  game.Open(kRoom1, SceneType::Regular);
  // The bundle is here now: its download size is 0, so a failing download does not matter.
  game.session().bundles().SetFailure(kCave, "no network");
  // Drops the first download's events; otherwise the exact count of two below would include its
  // samples.
  game.events.clear();
  CaptureSink log;
  game.Open(kCave, SceneType::Regular);
  EXPECT_TRUE(log.Contains("download size is 0"));
  const std::vector<Progress> progress = ProgressOf(game.events);
  ASSERT_EQ(progress.size(), 2u) << "no samples without anything to download";
  // The failure is reported even here, and the scene opens all the same: with a size of 0 the
  // status does not decide whether loading goes on.
  EXPECT_EQ(progress[0].status, 2);
  EXPECT_TRUE(game.controller().IsOpened(kCave));
}

TEST(SceneControllerMediator, StartGameAndMainMenuKeys) {
  ControllerGame game;
  game.dispatcher().Dispatch(FrameworkEvents::START_GAME, StartGameEventData{kRoom1, SceneType::Regular});
  // Waits for the fade as well as for the room, so the next request does not start in the middle
  // of the transition.
  game.RunUntil([&] { return game.controller().IsOpened(kRoom1) && !game.controller().isFading; });
  EXPECT_EQ(game.events.front(), "BEFORE_SCENE_OPEN Regular with loader");

  // The handler runs inside Dispatch, so its exception reaches the caller here. A payload of
  // another type than StartGameEventData is refused even though its text names a real room.
  try {
    game.dispatcher().Dispatch(FrameworkEvents::START_GAME, std::string("Room1"));
    ADD_FAILURE() << "a start without its record was taken";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Start game event data wasn't set.");
  }

  game.dispatcher().Dispatch(FrameworkEvents::SHOW_MAIN_MENU);
  game.RunUntil([&] { return game.controller().IsMainMenuOpen(); });
  EXPECT_FALSE(game.controller().IsOpened(SceneType::Regular));
}

TEST(SceneControllerMediator, PauseEventTogglesThePauseScreen) {
  ControllerGame game;
  game.Open(kRoom1, SceneType::Regular);
  GameEvents& events = GameEvents::current();

  events.PauseIconClickedEvent();
  // Asked before the game has ticked, so a pause screen that is still opening must already count
  // as open.
  EXPECT_TRUE(game.controller().IsPauseSceneOpen()) << "opening counts at once";
  // The screen has to be fully opened before the second click, which is then a request to close
  // it.
  game.RunUntil([&] { return game.controller().IsOpened(kPause); });
  events.PauseIconClickedEvent();
  game.RunUntil([&] { return !game.controller().IsPauseSceneOpen(); });
  EXPECT_EQ(game.engine().scenes().GetSceneByPath(kPause), nullptr);

  events.PauseIconClickedEvent();
  game.RunUntil([&] { return game.controller().IsOpened(kPause); });
  // Resuming is a second way to close the screen, beside another click on the pause icon.
  events.ResumeGameFromPauseEvent();
  game.RunUntil([&] { return !game.controller().IsPauseSceneOpen(); });
}

TEST(SceneControllerMediator, BackgroundClickClosesOnlyCloseUpsAndThePager) {
  struct Case {
    std::string path;
    SceneType type;
    bool closes;
  };
  const Case cases[] = {{kZoom1, SceneType::Zoom, true},         {kInner1, SceneType::InnerZoom, true},
                        {kItem, SceneType::InventoryZoom, true}, {kPager, SceneType::Pager, true},
                        {kPause, SceneType::PauseScreen, false}, {kRoom2, SceneType::Regular, false}};
  // Each case gets a fresh game, so no scene left open by one case can affect the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ControllerGame game;
    // Other types are opened over a room; the Regular case is itself the room, so nothing is put
    // beneath it.
    if (c.type != SceneType::Regular) game.Open(kRoom1, SceneType::Regular);
    game.Open(c.path, c.type);
    GameEvents::current().OnBackgroundClickedEvent(c.type, {1, 2, 0});
    game.Settle();
    EXPECT_EQ(game.controller().IsOpened(c.path), !c.closes);
  }
}

TEST(SceneControllerConsole, OpenSceneCommand) {
  ControllerGame game;
  engine::DeveloperConsole& console = game.engine().console();
  EXPECT_TRUE(console.Run("OpenScene Room1 Regular"));
  game.RunUntil([&] { return game.controller().IsOpened(kRoom1); });
  // The same room opened through START_GAME announces itself "with loader"; the exact text here
  // tells the two ways apart.
  EXPECT_EQ(game.events.front(), "BEFORE_SCENE_OPEN Regular") << "opened without the loader";

  CaptureSink log;
  // A type that is not known and a missing type both make Run return false, so neither command
  // gets as far as opening a scene.
  EXPECT_FALSE(console.Run("OpenScene Zoom1 Sideways"));
  EXPECT_FALSE(console.Run("OpenScene Zoom1"));
  EXPECT_TRUE(log.Contains("`Sideways` is no scene type"));
  // A name that climbs out of the content is refused by the engine, not loaded.
  EXPECT_TRUE(console.Run("OpenScene ../../../etc/passwd Zoom"));
  game.Settle();
  EXPECT_TRUE(log.Contains(Level::Exception, "climbs out of the content folder"));
  // Neither opened nor opening: this refusal leaves no pending state behind, unlike a failed
  // download.
  EXPECT_FALSE(game.controller().IsOpenedOrOpening(SceneType::Zoom));
}

// Shows an item's picture and name on the close-up, as the windowed game's sprite setter does.
class SpriteSetterDouble final : public engine::Component, public ISpriteSetter {
 public:
  using Component::Component;
  std::string_view TypeName() const override { return "SpriteSetterDouble"; }
  void SetImage(const std::string& sprite) override { image = sprite; }
  void SetText(const std::string& value) override { text = value; }
  // Stays empty until a picture is set, so the case with neither picture passes whether the setter
  // is given an empty path or is not called.
  std::string image;
  std::string text;

 protected:
  // The double only records what it is given and needs no update per frame.
  bool WantsUpdate() const override { return false; }
};

// The close-up picture wins over the large one, and an error is logged only when both are missing.
// The name is filled in either way.
TEST(SceneControllerItems, ZoomAtItemFillsTheFirstRootWithASpriteSetter) {
  struct Case {
    const char* what;
    std::string zoomAtSceneSprite;
    std::string largeDisplaySprite;
    std::string image;
    bool logged;
  };
  const Case cases[] = {
      {"close-up picture first", "Assets/Items/KeyZoom.png", "Assets/Items/KeyLarge.png", "Assets/Items/KeyZoom.png", false},
      {"else the large picture", "", "Assets/Items/KeyLarge.png", "Assets/Items/KeyLarge.png", false},
      {"neither", "", "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ControllerGame game;
    game.Open(kRoom1, SceneType::Regular);
    Item item;
    item.id = "key";
    item.nameText = "item.key.name";
    item.zoomAtSceneSprite.path = c.zoomAtSceneSprite;
    item.largeDisplaySprite.path = c.largeDisplaySprite;
    // The generic close-up scene gets its setters as it loads: the second root only, so that the
    // first root without one is passed over.
    std::vector<SpriteSetterDouble*> setters;
    // Added before ZoomAtItem, since the setter must be in place when the controller looks for one
    // in the loaded scene. Loads of other scenes are ignored.
    const auto hook = game.engine().scenes().sceneLoaded.Add([&](engine::Scene& scene, engine::LoadSceneMode) {
      if (scene.path() != kItem) return;
      setters.push_back(&scene.rootObjects().at(1)->AddComponent<SpriteSetterDouble>());
    });
    CaptureSink log;
    game.controller().ZoomAtItem(item);
    game.Settle();
    // The hook refers to the local setters vector, so it is removed before the assertion below can
    // leave the test.
    game.engine().scenes().sceneLoaded.Remove(hook);
    ASSERT_EQ(setters.size(), 1u);
    EXPECT_TRUE(game.controller().IsOpened(kItem));
    EXPECT_EQ(setters[0]->image, c.image);
    EXPECT_EQ(setters[0]->text, "<Not added to translations> item.key.name")
        << "the name goes through the game's translation service, whose table lacks it";
    // Compared with the expected flag, so the error must be absent in the first two cases as well
    // as present in the last.
    EXPECT_EQ(log.Contains(Level::Error, "Trying to open zoom but neither sceneSprite and largeDisplaySprite is set for item: key"),
              c.logged);
  }
}

TEST(SceneControllerMenu, BackToTheMainMenuUnloadsEverythingButThePersistentScene) {
  ControllerGame game;
  game.Open(kRoom1, SceneType::Regular);
  game.Open(kBackground, SceneType::BackgroundInteractables);
  game.Open(kZoom1, SceneType::Zoom);
  game.events.clear();
  game.controller().GoBackToMainMenu();
  game.RunUntil([&] { return game.controller().IsOpened(kMainMenu) && !game.controller().isFading; });

  EXPECT_TRUE(EventsStartingWith(game.events, "BeforeSceneClose").empty()) << "this road announces no closing";
  // The order matters: the close-up goes first, then the background, then the room, the reverse of
  // how they were opened.
  EXPECT_EQ(EventsStartingWith(game.events, "AfterSceneClosed"),
            (std::vector<std::string>{"AfterSceneClosed " + kZoom1 + " Zoom",
                                      "AfterSceneClosed " + kBackground + " BackgroundInteractables",
                                      "AfterSceneClosed " + kRoom1 + " Regular"}));
  EXPECT_EQ(game.engine().scenes().sceneCount(), 2u) << "the persistent scene and the menu";
  EXPECT_EQ(game.audio.musicStops, 1);
  EXPECT_EQ(game.atlases.released, std::vector<std::string>{"Assets/Game/Atlases/Chapter1.spriteatlas"});
  // Compares the whole map, so an entry left over from the room, background or close-up would fail
  // the test.
  EXPECT_EQ(game.controller().openedScenes, (std::map<SceneType, std::string>{{SceneType::MainMenu, kMainMenu}}));
}

TEST(SceneControllerMenu, LanguageChangeRebuildsTheMainMenu) {
  ControllerGame game;
  game.Open(kMainMenu, SceneType::MainMenu);
  game.events.clear();
  game.controller().RestartMainMenuAfterLanguageChange();
  // Waits for a new opening event instead of asking whether the menu is open, which could already
  // be true of the old menu before it closes. This relies on the events having been cleared above.
  game.RunUntil([&] { return !EventsStartingWith(game.events, "AfterSceneOpen").empty() && !game.controller().isFading; });
  EXPECT_EQ(game.events.front(), "BeforeSceneClose " + kMainMenu + " MainMenu");
  EXPECT_EQ(EventsStartingWith(game.events, "BEFORE_SCENE_OPEN"), std::vector<std::string>{"BEFORE_SCENE_OPEN MainMenu with loader"});
  EXPECT_EQ(game.events.back(), "AfterSceneOpen " + kMainMenu + " MainMenu");
}

// A room clicked while a close-up is open over it waits on the close-up's timer, which goes on when
// the room closes. The room's two runs, one of a collection written in the room and one of a
// collection shared from a record file, then end alike, with the closing line.
TEST(SceneControllerClosing, ARunWhoseSceneClosedEndsWithTheClosingLineWhereverItsCollectionIsWritten) {
  const std::string waiting = kScenes + "Waiting.scene";
  ControllerGame game;
  game.Open(waiting, SceneType::Regular);
  game.Open(kZoom1, SceneType::Zoom);
  CaptureSink log;
  const engine::Scene& room = *game.engine().scenes().GetSceneByPath(waiting);
  // Both runs start from the same room, and the array's order fixes the order of the starting
  // lines checked next.
  for (const char* path : {"Room/Inline", "Room/Shared"}) room.Find(path)->GetComponent<InteractableView>()->OnClick();
  ASSERT_TRUE(test::InOrder(log.Texts(), {"STARTING REACTION `Waiting`-`Inline`-`Wait here`.",
                                          "STARTING REACTION `Waiting`-`Shared`-`Wait there`."}));

  ASSERT_TRUE(game.controller().CloseScene(SceneType::Regular).has_value());
  // The room must be gone before time runs on, so that the timers finish for a scene that no
  // longer exists.
  game.RunUntil([&] { return game.engine().scenes().GetSceneByPath(waiting) == nullptr; });
  game.Tick(15);

  const std::vector<std::string> lines = log.Texts();
  // The timer's line can no longer name the clicked object and prints a placeholder for it; the
  // reaction's own name still tells the run apart.
  EXPECT_EQ(test::CountOf(lines, "Timer service invoked after 1s, finishing `<interactable game object is destroyed>`-"
                                 "`Wait here`-`orvo::DelayReaction` promise "),
            1u);
  // Exactly one closing line for each run: none would mean a run left hanging, two a run ended
  // twice.
  EXPECT_EQ(test::CountOf(lines, "END REACTION `Waiting`-`Inline`-`Wait here` because scene was closed."), 1u);
  EXPECT_EQ(test::CountOf(lines, "END REACTION `Waiting`-`Shared`-`Wait there` because scene was closed."), 1u);
  EXPECT_EQ(log.Count(Level::Error) + log.Count(Level::Exception), 0u);
}

}  // namespace
}  // namespace orvo::scenes_test
