// The click cache in a whole game: a click on a busy click-cache-enabled object is replayed once,
// 0.05 s after a run finishes, if that happens within 0.4 s of the click; a click that starts its
// reactions needs no replay.
#include "interaction/interactable_click_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/log/log.h"
#include "support/player_game.h"

namespace orvo {
namespace {

class ClickCache : public ::testing::Test {
 protected:
  void SetUp() override { game.Open("Room", SceneType::Regular); }

  // What the cache holds, as its view shows it.
  const engine::GameObject* Cached() {
    return game.Get<InteractableClickCacheView>("Persistent", "Persistent Scene Common Objects/Click Cache")
        .cachedInteractableObject.Get();
  }
  void Click(const std::string& thing) { game.engine().input().ClickObject(game.Object("Room", "Things/" + thing)); }
  std::size_t Starts(const std::string& thing) {
    std::size_t n = 0;
    for (const std::string& text : sink.Texts()) n += text == thing + " starts.";
    return n;
  }

  test::PlayerGame game;
  log::CaptureSink sink;
};

TEST_F(ClickCache, AClickOnABusyObjectIsReplayedWhenItsRunFinishesSoonEnough) {
  struct Case {
    const char* thing;  // runs 0.3 s (Lever) or 0.5 s (Bell)
    bool replayed;
  };
  for (const Case& c : {Case{"Lever", true}, Case{"Bell", false}}) {
    SCOPED_TRACE(c.thing);
    sink.Clear();
    Click(c.thing);
    ASSERT_EQ(Starts(c.thing), 1u);
    ASSERT_EQ(Cached(), nullptr) << "a click that starts needs no replay";
    // 0.0 s: the object is busy, so the click is held.
    Click(c.thing);
    ASSERT_EQ(Starts(c.thing), 1u);
    ASSERT_NE(Cached(), nullptr);
    EXPECT_EQ(Cached(), &game.Object("Room", std::string("Things/") + c.thing));
    game.Wait(0.3f);
    EXPECT_EQ(Starts(c.thing), 1u);
    game.Wait(0.1f);
    // The Lever finished at 0.3 s and was clicked again at 0.35 s; the Bell is still busy.
    EXPECT_EQ(Starts(c.thing), c.replayed ? 2u : 1u);
    game.Wait(0.5f);
    EXPECT_EQ(Starts(c.thing), c.replayed ? 2u : 1u) << "replayed once at most";
    EXPECT_EQ(Cached(), nullptr) << "the cache lets go after 0.4 s";
    game.Wait(1);
  }
}

TEST_F(ClickCache, AClickThatStartsItsReactionsIsNeverReplayed) {
  Click("Bell");
  Click("Lever");
  EXPECT_EQ(Cached(), nullptr);
  game.Wait(1);
  EXPECT_EQ(Starts("Lever"), 1u);
  EXPECT_EQ(Starts("Bell"), 1u);
}

TEST_F(ClickCache, TheHeldClickIsForgottenAfterFourTenthsOfASecond) {
  Click("Bell");
  Click("Bell");
  ASSERT_NE(Cached(), nullptr);
  game.Wait(0.35f);
  EXPECT_NE(Cached(), nullptr);
  game.Wait(0.1f);
  EXPECT_EQ(Cached(), nullptr);
}

}  // namespace
}  // namespace orvo
