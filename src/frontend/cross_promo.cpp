/*
 * Chooses which games to advertise and connects each tile to a store page. When the panel
 * registers, it filters the configured games for the running platform and deals them out by index
 * to the tiles below it. A click then goes from the tile's view through its event to the tile's
 * mediator, which builds the address, announces the link and opens it. The tile's game pointer is
 * the state they share; neither the tiles nor the mediators own the game it points to.
 */
#include "frontend/cross_promo.h"

#include "framework/event_data.h"
#include "framework/framework_events.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "scenes/chapter.h"
#include "services/string_extensions.h"

namespace orvo {

namespace {

bool HasStore(engine::RuntimePlatform platform) {
  return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
}

}  // namespace

std::vector<const OtherGameMetadata*> CrossPromoInitializerMediator::FilterGamesToPromote(
    const OtherGameMetadata* currentGame, const std::vector<const OtherGameMetadata*>& allGames,
    engine::RuntimePlatform currentPlatform) {
  std::vector<const OtherGameMetadata*> games;
  if (!HasStore(currentPlatform)) return games;
  for (const OtherGameMetadata* game : allGames) {
    // Null entries are dropped here, so the result holds no null pointer and OnRegister can ask
    // each game for its name without checking.
    if (!game || !game->isMainEntryGameToTheSeries) continue;
    // With no current game this test is skipped and games of every series may pass. With a current
    // game of series A, the entries of A drop out while those of B and C stay.
    if (currentGame && game->series == currentGame->series) continue;
    if (game->IsAvailableOnPlatform(currentPlatform)) games.push_back(game);
  }
  return games;
}

void CrossPromoInitializerMediator::OnRegister() {
  const GameSettings& settings = GameSettings::InstanceOrThrow();
  const engine::RuntimePlatform platform = view().engine().application().platform();
  // Only a warning, since the filter then returns an empty list and the loop below switches off
  // whatever tiles it finds.
  if (!HasStore(platform))
    log::Warning("No store to promote games in on `" + std::string(engine::PlatformName(platform)) + "`.");
  const std::vector<const OtherGameMetadata*> games = FilterGamesToPromote(settings.currentGame, settings.otherGames, platform);
  std::string names;
  for (const OtherGameMetadata* game : games) names += (names.empty() ? "" : ", ") + game->name();
  log::Info("Games to promote " + names);

  const std::vector<CrossPromoClickableTileView*> tiles =
      view().gameObject().GetComponentsInChildren<CrossPromoClickableTileView>(true);
  // With three tiles and two games, tiles 0 and 1 take games 0 and 1 and tile 2 is hidden. Games
  // beyond the last tile are not shown.
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (i < games.size()) {
      tiles[i]->SetGameToPromote(games[i]);
      // Has to follow SetGameToPromote, because the picture is taken from the tile's game.
      tiles[i]->InitializeView();
    } else {
      // More tiles than games: an empty tile would open no page.
      tiles[i]->SetGameToPromote(nullptr);
      tiles[i]->gameObject().SetActive(false);
    }
  }
}

void CrossPromoClickableTileView::InitializeView() {
  if (engine::SpriteRenderer* renderer = image.Get(); renderer && gameToPromote)
    renderer->sprite = gameToPromote->promoImage.path;
}

void CrossPromoClickableTileView::OnClick() {
  log::Info("View on click");
  onClicked();
}

std::string CrossPromoClickableTileMediator::PrepareUrl(const OtherGameMetadata* currentGame,
                                                        const OtherGameMetadata& gameToRedirect,
                                                        engine::RuntimePlatform platform) {
  std::string url = gameToRedirect.StoreUrl(platform);
  if (platform != engine::RuntimePlatform::Android) return url;
  // Without a current game the source is just `crosspromo_`, and the other campaign fields stay
  // the same.
  const std::string referrer = "utm_source=crosspromo_" + (currentGame ? currentGame->name() : std::string()) +
                               "&utm_medium=static images&utm_term=crosspromo_term&utm_content=crosspromo_content"
                               "&utm_campaign=crosspromo_campaign";
  // The referrer is escaped as one value, since its own `&` and `=` would otherwise split it into
  // separate query parameters. Joining with `&` relies on the store URL already having a query
  // part.
  return url + "&referrer=" + StringExtensions::EscapeDataString(referrer);
}

void CrossPromoClickableTileMediator::OnRegister() {
  subscriptions.Subscribe(view().onClicked, [this] { OnClicked(); });
}

void CrossPromoClickableTileMediator::OnClicked() {
  log::Info("mediator on clicked");
  const OtherGameMetadata* game = view().gameToPromote;
  // A tile the panel gave no game opens nothing.
  if (!game) return;
  engine::Application& application = view().engine().application();
  const std::string url = PrepareUrl(GameSettings::InstanceOrThrow().currentGame, *game, application.platform());
  log::Info("opening url: " + url);
  UserOpenedLinkEventData data;
  data.type = LinkType::Crosspromo;
  data.targetGame = game->series;
  // Dispatched before the page is opened, as opening it can put the application in the background.
  dispatcher().Dispatch(FrameworkEvents::USER_OPENED_LINK, data);
  application.OpenURL(url);
}

}  // namespace orvo
