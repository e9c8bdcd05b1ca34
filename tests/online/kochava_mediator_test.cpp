// The attribution tracker starts with this game's id for the platform, at the most detailed log
// level, and not at all where the game has no id.
#include "online/kochava_mediator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/online_game.h"
#include "platform/log/log.h"

namespace orvo {
namespace {

using engine::RuntimePlatform;
using online_test::OnlineGame;
using online_test::OnlineGameOptions;
using Lines = std::vector<std::string>;

TEST(KochavaMediator, StartsTheTrackerWithTheGamesIdForThePlatform) {
  struct Case {
    RuntimePlatform platform;
    std::string guid;  // empty: not started
  };
  const std::vector<Case> cases = {
      {RuntimePlatform::Android, "koquillfen-android-5120"},
      {RuntimePlatform::IPhonePlayer, "koquillfen-ios-2291"},
      {RuntimePlatform::LinuxEditor, ""},
      {RuntimePlatform::WindowsEditor, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::PlatformName(c.platform));
    log::CaptureSink capture;
    OnlineGame game(OnlineGameOptions::On(c.platform));
    online::RecordingKochavaTracker& kochava = *game.outside().kochava;
    if (c.guid.empty()) {
      EXPECT_TRUE(kochava.calls().empty());
      EXPECT_TRUE(capture.Contains(log::Level::Warning, "Platform `" + std::string(engine::PlatformName(c.platform)) +
                                                            "` not supported when getting kochava guid."));
    } else {
      EXPECT_EQ(kochava.Described(), (Lines{"Configure(appGuid: `<redacted>`, logLevel: `Trace`)", "Initialize()"}));
      EXPECT_EQ(kochava.appGuid().Reveal(), c.guid);
      EXPECT_TRUE(kochava.initialized());
    }
  }
}

}  // namespace
}  // namespace orvo
