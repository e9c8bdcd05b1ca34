// The cross-promotion panel: which games it promotes on which platform, the store address each
// tile opens, and what a press on a tile does in a running game.
#include "frontend/cross_promo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/event_data.h"
#include "framework/exceptions.h"
#include "framework/framework_events.h"
#include "frontend/widgets_game.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "scenes/chapter.h"

namespace orvo {
namespace {

using engine::RuntimePlatform;
using frontend_test::WidgetsGame;

// Records are not copied: each is made in place.
struct Game : OtherGameMetadata {
  // The fields belong to the base, so they are assigned in the body; a derived constructor cannot
  // name them in its initializer list. Fields not set here keep the base's defaults.
  Game(OrvoGamesSeries ofSeries, bool main, std::string android, std::string apple) {
    series = ofSeries;
    isMainEntryGameToTheSeries = main;
    bundleId = std::move(android);
    appleAppId = std::move(apple);
  }
};

// Each record differs from a promotable game in one respect, so a failure points at the rule that
// broke.
TEST(CrossPromoInitializerMediator, PromotesTheMainGamesOfTheOtherSeriesThePlatformsStoreHas) {
  const Game current(OrvoGamesSeries::Quillfen, true, "com.q", "1");
  const Game sameSeries(OrvoGamesSeries::Quillfen, true, "com.q2", "2");
  const Game ashwick(OrvoGamesSeries::Ashwick, true, "com.a", "3");
  const Game prologue(OrvoGamesSeries::Dunmere, false, "com.d.p", "4");
  const Game androidOnly(OrvoGamesSeries::Dunmere, true, "com.d", "");
  // The bundle id is a single space, not empty: a blank id must count as no store page, or this
  // game would turn up on Android.
  const Game iosOnly(OrvoGamesSeries::Marrowlight, true, " ", "5");
  // The order matters, since the result keeps it: on iOS iosOnly comes before ashwick, as it does
  // here. The current game is in the list and must be dropped, and the null entry must be skipped
  // without being read.
  const std::vector<const OtherGameMetadata*> all = {&current, &iosOnly, &sameSeries, &ashwick, &prologue, &androidOnly, nullptr};
  struct Case {
    RuntimePlatform platform;
    std::vector<const OtherGameMetadata*> promoted;
  };
  // On Android, ashwick and androidOnly have a usable bundle id; on iOS, iosOnly and ashwick have
  // an Apple id. The prologue has both ids but is not its series' main game, so it appears in
  // neither. The vectors hold pointers, so the comparison is by identity and order.
  const Case cases[] = {
      {RuntimePlatform::Android, {&ashwick, &androidOnly}},
      {RuntimePlatform::IPhonePlayer, {&iosOnly, &ashwick}},
      {RuntimePlatform::LinuxEditor, {}},
      {RuntimePlatform::WebGL, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CrossPromoInitializerMediator::FilterGamesToPromote(&current, all, c.platform), c.promoted)
        << engine::PlatformName(c.platform);
}

TEST(CrossPromoClickableTileMediator, PrepareUrlGivesTheStorePageWithTheReferrerOnAndroid) {
  Game current(OrvoGamesSeries::Quillfen, true, "com.q", "1");
  const Game target(OrvoGamesSeries::Ashwick, true, "com.orvo.ashwick", "111222");
  // The referrer is itself a query string carried as one parameter, so its "=" and "&" are escaped
  // as %3D and %26; a bare "&" would end the parameter early and lose the rest of the campaign
  // data.
  const std::string referrer =
      "utm_source%3Dcrosspromo_%26utm_medium%3Dstatic%20images%26utm_term%3Dcrosspromo_term%26utm_content%3D"
      "crosspromo_content%26utm_campaign%3Dcrosspromo_campaign";
  EXPECT_EQ(CrossPromoClickableTileMediator::PrepareUrl(&current, target, RuntimePlatform::Android),
            "https://play.google.com/store/apps/details?id=com.orvo.ashwick&referrer=" + referrer);
  // The App Store address is built from the Apple id alone and carries no referrer.
  EXPECT_EQ(CrossPromoClickableTileMediator::PrepareUrl(&current, target, RuntimePlatform::IPhonePlayer),
            "https://apps.apple.com/app/id111222");
  // A platform without a store is an error here, while FilterGamesToPromote answers it with an
  // empty list.
  EXPECT_THROW(CrossPromoClickableTileMediator::PrepareUrl(&current, target, RuntimePlatform::LinuxEditor),
               GameLogicException);
}

TEST(CrossPromoInitializerView, TilesGetTheFirstGamesAndOpenTheirStorePages) {
  WidgetsGame game({RuntimePlatform::Android, {}});
  // The capture has to be in place before Load, since the list of promoted games is logged while
  // the scene loads.
  log::CaptureSink capture;
  std::vector<UserOpenedLinkEventData> links;
  game.context().dispatcher().AddListener<UserOpenedLinkEventData>(
      FrameworkEvents::USER_OPENED_LINK, [&](const UserOpenedLinkEventData& data) { links.push_back(data); });
  engine::Scene& scene = game.Load("Promo");
  // Three games for two tiles: the first two, in list order.
  EXPECT_TRUE(capture.Contains(log::Level::Information, "Games to promote Ashwick, Dunmere, Marrowlight"));
  EXPECT_EQ(WidgetsGame::Get<engine::SpriteRenderer>(scene, "Panel/Tile 1").sprite, "Assets/Game/Games/ashwick.png");
  EXPECT_EQ(WidgetsGame::Get<engine::SpriteRenderer>(scene, "Panel/Row/Tile 2").sprite, "Assets/Game/Games/dunmere.png");

  // The second tile is pressed, not the first, so that the link, the event and the opened address
  // prove that each tile keeps its own game.
  WidgetsGame::Get<CrossPromoClickableTileView>(scene, "Panel/Row/Tile 2").OnClick();
  const std::string url =
      "https://play.google.com/store/apps/details?id=com.orvo.dunmere&referrer=utm_source%3Dcrosspromo_Quillfen%26"
      "utm_medium%3Dstatic%20images%26utm_term%3Dcrosspromo_term%26utm_content%3Dcrosspromo_content%26"
      "utm_campaign%3Dcrosspromo_campaign";
  // Only messages about this flow are kept, so other information lines cannot break the
  // comparison. Their order then shows the press going from the view to the mediator and on to the
  // opened address.
  std::vector<std::string> said;
  for (const std::string& text : capture.Texts(log::Level::Information))
    if (text.find("promote") != std::string::npos || text.find("click") != std::string::npos ||
        text.find("url") != std::string::npos)
      said.push_back(text);
  EXPECT_EQ(said,
            (std::vector<std::string>{"Games to promote Ashwick, Dunmere, Marrowlight", "View on click", "mediator on clicked",
                                      "opening url: " + url}));
  // The size is asserted, not just expected, because the lines after it index the first element.
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].type, LinkType::Crosspromo);
  EXPECT_EQ(links[0].targetGame, OrvoGamesSeries::Dunmere);
  EXPECT_EQ(game.engine().application().openedUrls(), (std::vector<engine::OpenedUrl>{{url, true}}));
}

TEST(CrossPromoInitializerView, APlatformWithoutAStorePromotesNothingAndItsTilesGo) {
  WidgetsGame game;
  log::CaptureSink capture;
  engine::Scene& scene = game.Load("Promo");
  EXPECT_TRUE(capture.Contains(log::Level::Warning, "No store to promote games in on `LinuxEditor`."));
  EXPECT_FALSE(scene.Find("Panel/Tile 1")->activeSelf());
  EXPECT_FALSE(scene.Find("Panel/Row/Tile 2")->activeSelf());
  // The tile is inactive but still exists, so its handler can be called directly; even then no
  // address may be opened.
  WidgetsGame::Get<CrossPromoClickableTileView>(scene, "Panel/Tile 1").OnClick();
  EXPECT_TRUE(game.engine().application().openedUrls().empty());
}

}  // namespace
}  // namespace orvo
