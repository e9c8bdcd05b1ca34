// The hint pager in a whole game: which hints the story's state offers, the list's selection, the
// receiving animation and the hint it opens, the icon, and the game's time while it is open.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/pager_hint_message_view.h"
#include "dialogue/pager_hint_page_view.h"
#include "dialogue/pager_main_page_view.h"
#include "dialogue/pager_view.h"
#include "framework/event_data.h"
#include "framework/framework_context.h"
#include "framework/framework_events.h"
#include "framework/framework_root.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "runtime/game_session.h"
#include "scenes/scene_controller.h"
#include "state/game_state_service.h"
#include "state/variables.h"

namespace orvo {
namespace {

const std::string kPager = "Assets/Game/Scenes/Pager.scene";
const std::string kHall = "Assets/Game/Scenes/Hall.scene";
constexpr float kFrame = 0.1f;

// One running game on the pager fixture, with helpers that press its controls and step frames
// until scenes have come or gone. The settings instance outlives a single game, so it is reset at
// both ends to keep one test's settings out of the next.
class PagerGame {
 public:
  PagerGame() : session_(Options()) {
    GameSettings::ResetInstanceForTests();
    const auto first = session_.Start();
    Tick(2);
    // A failed start throws because a fatal gtest assertion cannot be used in a constructor; the
    // test then ends before it touches a half-started game.
    if (!first->succeeded() || !SceneController::Instance())
      throw std::runtime_error("the pager fixture's persistent scene did not start: " + first->error());
  }
  ~PagerGame() { GameSettings::ResetInstanceForTests(); }

  engine::Engine& engine() { return session_.engine(); }
  FrameworkContext& context() {
    // The framework root is looked up in the scene that survives scene changes, and a root that
    // has no context yet is passed over.
    for (FrameworkRoot* root : engine().scenes().keepAliveScene().FindComponents<FrameworkRoot>())
      if (root->context()) return *root->context();
    throw std::logic_error("no started framework root");
  }
  IGameStateService& state() { return context().injectionBinder().Get<IGameStateService>(); }
  SceneController& controller() { return *SceneController::Instance(); }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine().Tick(kFrame);
  }
  void RunUntil(const std::function<bool()>& done) {
    // Gives up after 200 frames, 20 s of frame time, without failing the test. A caller that
    // depends on the condition has to check it afterwards, as OpenHall does.
    for (int i = 0; i < 200 && !done(); ++i) Tick();
  }

  void OpenHall() {
    controller().OpenScene(kHall, SceneType::Regular, false);
    // Being opened is not enough: the fade has to end as well, so that a test does not begin in
    // the middle of a scene change.
    RunUntil([&] { return controller().IsOpened(kHall) && !controller().isFading; });
    ASSERT_TRUE(controller().IsOpened(kHall));
  }
  // Story flags and global flags live in separate stores, each under its own group name, and hints
  // may depend on either. The tests set them before opening the pager.
  void SetStory(const std::string& id, bool value = true) { state().CurrentStoryVariables().SetState("main", id, value); }
  void SetGlobal(const std::string& id, bool value = true) { state().GlobalVariables().SetState("global", id, value); }

  engine::GameObject& Icon() { return Object("Assets/Game/Scenes/Persistent.scene", "Interface/Pager Icon"); }
  void OpenPager() {
    Icon().GetComponent<engine::Button>()->Press();
    RunUntil([&] { return controller().IsOpened(kPager); });
    // One more frame after the scene counts as opened lets the pager's components run before a
    // test reads them.
    Tick();
  }
  void ClosePager() {
    controller().CloseScene(SceneType::Pager);
    // Waits until the engine has dropped the scene itself, so that a later OpenPager cannot
    // mistake the old scene's objects for the new ones.
    RunUntil([&] { return !engine().scenes().GetSceneByPath(kPager); });
  }

  engine::GameObject& Object(const std::string& scenePath, const std::string& path) {
    engine::Scene* scene = engine().scenes().GetSceneByPath(scenePath);
    engine::GameObject* object = scene ? scene->Find(path) : nullptr;
    if (!object) throw std::logic_error(scenePath + " has no " + path);
    return *object;
  }
  template <class T>
  T& Pager(const std::string& path) {
    // The path starts at the scene's root and so includes the leading Pager object; Press adds
    // that part itself, and takes just Up or Forward.
    T* component = Object(kPager, path).GetComponent<T>();
    if (!component) throw std::logic_error("Pager/" + path + " lacks the component asked for");
    return *component;
  }
  PagerHintMessageView& Slot(int i) { return Pager<PagerHintMessageView>("Pager/List/Slot " + std::to_string(i)); }
  engine::Animator& SlotAnimator(int i) { return *Slot(i).gameObject().GetComponent<engine::Animator>(); }
  void Press(const std::string& control) { Pager<engine::Button>("Pager/" + control).Press(); }
  // The translated titles of the slots shown, in order.
  std::vector<std::string> ShownTitles() {
    std::vector<std::string> titles;
    for (int i = 0; i < 3; ++i)
      if (Slot(i).gameObject().activeSelf()) titles.push_back(Pager<engine::RichText>("Pager/List/Slot " + std::to_string(i)).text);
    return titles;
  }
  // Gives -1 when no slot is selected. Hidden slots are examined too, so a selection left on one
  // of them is noticed.
  int Selected() {
    int selected = -1;
    for (int i = 0; i < 3; ++i)
      if (Slot(i).isSelected) {
        EXPECT_EQ(selected, -1) << "two slots are selected";
        selected = i;
      }
    return selected;
  }
  bool HintPageShown() { return Object(kPager, "Pager/Hint/Page").activeSelf(); }
  bool ListShown() { return Object(kPager, "Pager/List").activeSelf(); }
  std::string PagerTitle() { return Pager<engine::RichText>("Pager/Title").text; }
  // Plays the selected slot's receiving animation for `seconds` (the pager stops the game's time,
  // so the test moves the animator itself), then lets a frame see where it is.
  void Receive(int slot, float seconds) {
    SlotAnimator(slot).Advance(kFrame);  // into Receiving
    SlotAnimator(slot).Advance(seconds);
    SlotAnimator(slot).Advance(0);  // through the exit-time transition
    Tick();
  }

 private:
  static SessionOptions Options() {
    SessionOptions options;
    options.contentRoot = std::filesystem::path(ORVO_FIXTURES) / "pager";
    return options;
  }

  GameSession session_;
};

TEST(Pager, ListsTheHintsTheStorysStateMakesActive) {
  struct Case {
    const char* label;
    std::vector<std::string> story;
    std::vector<std::string> global;
    std::vector<std::string> shown;
  };
  // Rows are best read in pairs. The tutorial shows with tutorialSeen alone, so its absence once
  // keyFound is added comes from keyFound. In the same way lampLit removes the first hint and lets
  // in the key, which waits for it.
  const std::vector<Case> cases = {
      {"nothing set: a hint without flags and previous hints", {}, {}, {"Look around"}},
      {"its activation holds", {"doorOpen"}, {}, {"Look around", "The door"}},
      {"a finished hint goes, the one waiting for it comes", {"lampLit"}, {}, {"The key"}},
      {"a global activation", {}, {"tutorialSeen"}, {"Look around", "The tutorial"}},
      {"the alternative deactivation alone finishes it", {"keyFound"}, {"tutorialSeen"}, {"Look around"}},
      {"every slot used", {"lampLit", "doorOpen"}, {"tutorialSeen"}, {"The door", "The key", "The tutorial"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each row starts a new game, since flags set for one row would otherwise still hold in the
    // next.
    PagerGame game;
    game.OpenHall();
    for (const std::string& id : c.story) game.SetStory(id);
    for (const std::string& id : c.global) game.SetGlobal(id);
    game.OpenPager();
    EXPECT_EQ(game.ShownTitles(), c.shown);
    EXPECT_EQ(game.Selected(), 0);
    EXPECT_EQ(game.PagerTitle(), "Hints");
    EXPECT_TRUE(game.ListShown());
    EXPECT_FALSE(game.HintPageShown());
  }
}

TEST(Pager, SaysWhichHintsItListsAndThatForwardFindsNone) {
  PagerGame game;
  game.OpenHall();
  // lampLit finishes the first hint and keyFound the key that would follow it, so no hint is left
  // to list.
  game.SetStory("lampLit");
  game.SetStory("keyFound");
  const log::CaptureSink sink;
  game.OpenPager();
  EXPECT_TRUE(sink.Contains(log::Level::Information, "Hints <no hints>"));
  EXPECT_TRUE(game.ShownTitles().empty());
  game.Press("Forward");
  EXPECT_TRUE(sink.Contains(log::Level::Information, "No hints available, will not load anything."));
  game.Tick(3);
  EXPECT_FALSE(game.HintPageShown());
  game.ClosePager();

  // Without lampLit the first hint is offered again, though it was finished at the last opening:
  // the list follows the flags as they stand. The log names hints by their labels, while the slots
  // show translated titles.
  game.SetStory("lampLit", false);
  game.SetStory("doorOpen");
  game.OpenPager();
  EXPECT_TRUE(sink.Contains(log::Level::Information, "Hints hint.look, hint.door"));
}

TEST(Pager, TheSelectionWrapsOverTheShownSlots) {
  PagerGame game;
  game.OpenHall();
  game.SetStory("doorOpen");
  game.OpenPager();  // two shown of three
  // Up from slot 0 goes to slot 1, the last one shown; wrapping over all three would select the
  // hidden slot 2.
  game.Press("Up");
  EXPECT_EQ(game.Selected(), 1);
  game.Press("Down");
  EXPECT_EQ(game.Selected(), 0);
  game.Press("Down");
  EXPECT_EQ(game.Selected(), 1);
  game.Press("Down");
  EXPECT_EQ(game.Selected(), 0);
  game.Tick();
  EXPECT_TRUE(game.SlotAnimator(0).GetBool("selected"));
  EXPECT_FALSE(game.SlotAnimator(1).GetBool("selected"));
}

TEST(Pager, AReceivedHintShowsItsTextAndPictureAndIsReported) {
  PagerGame game;
  game.OpenHall();
  std::vector<std::string> opened;
  // Listening starts before the pager opens, so the list holds every report and its size at the
  // end shows that the hint was reported once.
  game.context().dispatcher().AddListener<UserOpenedHintEventData>(
      FrameworkEvents::USER_OPENED_HINT, [&](const UserOpenedHintEventData& data) { opened.push_back(data.ToString()); });
  game.OpenPager();
  game.Press("Forward");
  EXPECT_TRUE(game.SlotAnimator(0).GetBool("loading"));
  // hintLoadTimeSeconds is 2: the 10 s clip plays five times as fast.
  EXPECT_FLOAT_EQ(game.SlotAnimator(0).GetFloat("loadingAnimationMultiplier"), 5);
  // At five times the speed the clip lasts 2 s. This call brings it to 1.9 s at most, counting the
  // first step, and the next adds 0.4 s, which takes it past the end.
  game.Receive(0, 1.8f);
  EXPECT_TRUE(game.ListShown()) << "still receiving";
  game.Receive(0, 0.3f);
  ASSERT_TRUE(game.HintPageShown());
  EXPECT_FALSE(game.ListShown());
  EXPECT_EQ(game.PagerTitle(), "Look around");
  EXPECT_TRUE(game.Object(kPager, "Pager/Hint/Page/Text").activeSelf());
  EXPECT_EQ(game.Pager<engine::RichText>("Pager/Hint/Page/Text").text, "The lamp is on the shelf.");
  EXPECT_TRUE(game.Object(kPager, "Pager/Hint/Page/Image").activeSelf());
  EXPECT_EQ(game.Pager<engine::Image>("Pager/Hint/Page/Image").sprite, "Assets/Game/look.png");
  EXPECT_EQ(opened, std::vector<std::string>{"hint look"});

  // Back to the list, which does not open the hint again by itself.
  game.Press("Back");
  game.Tick(3);
  EXPECT_TRUE(game.ListShown());
  EXPECT_FALSE(game.HintPageShown());
  EXPECT_EQ(game.PagerTitle(), "Hints");
  EXPECT_EQ(opened.size(), 1u);
}

TEST(Pager, AHintWithAPictureOnlyHidesTheTextAndAClickOnAnEmptySlotDoesNothing) {
  PagerGame game;
  game.OpenHall();
  game.SetStory("lampLit");  // only "The key", which has a picture and no text
  game.OpenPager();
  // Pressing the component directly reaches a slot that is hidden and that a player could not
  // click.
  game.Pager<engine::Button>("Pager/List/Slot 1").Press();  // hidden, holds no hint
  EXPECT_FALSE(game.SlotAnimator(0).GetBool("loading"));
  EXPECT_FALSE(game.SlotAnimator(1).GetBool("loading"));
  game.Pager<engine::Button>("Pager/List/Slot 0").Press();
  EXPECT_TRUE(game.SlotAnimator(0).GetBool("loading"));
  game.Receive(0, 2.1f);
  ASSERT_TRUE(game.HintPageShown());
  EXPECT_FALSE(game.Object(kPager, "Pager/Hint/Page/Text").activeSelf());
  EXPECT_TRUE(game.Object(kPager, "Pager/Hint/Page/Image").activeSelf());
  EXPECT_EQ(game.PagerTitle(), "The key");
}

TEST(Pager, MovingTheSelectionStopsASlotThatWasReceiving) {
  PagerGame game;
  game.OpenHall();
  game.SetStory("doorOpen");
  game.OpenPager();
  game.Press("Forward");
  game.SlotAnimator(0).Advance(kFrame);
  EXPECT_TRUE(game.SlotAnimator(0).GetCurrentAnimatorStateInfo(0).IsName("Receiving"));
  game.Press("Down");
  EXPECT_FALSE(game.SlotAnimator(0).GetBool("loading"));
  // 3 s is longer than the 2 s a hint takes to load, so the page would open here if the slot were
  // still receiving.
  game.Receive(0, 3);
  EXPECT_FALSE(game.HintPageShown());
  EXPECT_EQ(game.Selected(), 1);
}

TEST(Pager, GameTimeStandsStillWhileItIsOpenAndComesBackAsItWas) {
  PagerGame game;
  game.OpenHall();
  // Half speed rather than the usual 1, so that a pager that simply set the scale to 1 on closing
  // would be caught.
  game.engine().SetTimeScale(0.5f);
  game.OpenPager();
  EXPECT_EQ(game.engine().time().timeScale, 0);
  EXPECT_FLOAT_EQ(game.Pager<PagerView>("Pager").originalTimeScale, 0.5f);
  // Frames still run at a time scale of 0, which is what lets ClosePager wait for the scene to go.
  game.Tick(5);
  EXPECT_EQ(game.engine().time().timeScale, 0);
  game.ClosePager();
  EXPECT_FLOAT_EQ(game.engine().time().timeScale, 0.5f);
}

TEST(Pager, TheIconOpensOnePagerAndFollowsTheSwitches) {
  PagerGame game;
  game.OpenHall();
  const log::CaptureSink sink;
  engine::Button& icon = *game.Icon().GetComponent<engine::Button>();
  icon.Press();
  // No frame runs between the two presses. The second has to be ignored quietly, hence the checks
  // for warnings and errors below.
  icon.Press();
  game.RunUntil([&] { return game.controller().IsOpened(kPager); });
  game.Tick();
  EXPECT_TRUE(game.controller().IsOpened(kPager));
  EXPECT_TRUE(sink.Texts(log::Level::Warning).empty());
  EXPECT_TRUE(sink.Texts(log::Level::Error).empty());
  game.ClosePager();

  GameEvents::current().DisablePagerIconEvent();
  EXPECT_FALSE(game.Icon().activeSelf());
  icon.Press();
  game.Tick(3);
  // Asks about opening as well as opened, so a load that has begun but not finished would fail the
  // test too.
  EXPECT_FALSE(game.controller().IsOpenedOrOpening(SceneType::Pager));
  GameEvents::current().EnablePagerIconEvent();
  EXPECT_TRUE(game.Icon().activeSelf());
  GameEvents::current().DisablePagerIconEvent();
  // The event is raised by hand and no menu is loaded. It brings the icon back although the icon
  // was switched off just before.
  GameEvents::current().AfterSceneOpenEvent("Assets/Game/Scenes/Menu.scene", SceneType::MainMenu);
  EXPECT_TRUE(game.Icon().activeSelf());
}

TEST(Pager, TheIconOpensNothingOnTheMainMenu) {
  PagerGame game;
  game.controller().OpenScene("Assets/Game/Scenes/Menu.scene", SceneType::MainMenu, false);
  game.RunUntil([&] { return game.controller().IsMainMenuOpen(); });
  ASSERT_TRUE(game.controller().IsMainMenuOpen());
  const log::CaptureSink sink;
  game.Icon().GetComponent<engine::Button>()->Press();
  game.Tick(5);
  EXPECT_FALSE(game.controller().IsOpenedOrOpening(SceneType::Pager));
  // This is the error the pager's list logs when there is no chapter, so its absence shows that
  // the press did not get as far as listing hints.
  EXPECT_FALSE(sink.Contains("Current chapter is null."));
}

TEST(Pager, WithoutAChapterBeingPlayedTheListIsAnError) {
  PagerGame game;
  game.OpenHall();
  // The hall stays open, so the icon still opens the pager; only the chapter that supplies the
  // hints is gone.
  game.state().SetCurrentChapter(nullptr);  // as on the main menu
  const log::CaptureSink sink;
  game.OpenPager();
  EXPECT_TRUE(sink.Contains("Current chapter is null."));
  // An empty list hides every slot, as with no hints above. Three visible slots therefore mean
  // that the list was never filled in.
  EXPECT_TRUE(game.ShownTitles().size() == 3u) << "the authored slots stay as they were";
}

}  // namespace
}  // namespace orvo
