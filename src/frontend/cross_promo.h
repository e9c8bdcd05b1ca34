#pragma once
// The cross-promotion panel: tiles of the maker's other games, each opening its game's store page
// with a referrer for the store's campaign statistics.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/pointer_input.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

namespace engine {
class SpriteRenderer;
}  // namespace engine

class OtherGameMetadata;

// Sits on the panel; its tiles are among its descendants.
class CrossPromoInitializerView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "CrossPromoInitializerView"; }

 protected:
  bool WantsUpdate() const override { return false; }
};

class CrossPromoInitializerMediator : public mediation::MediatorOf<CrossPromoInitializerView> {
 public:
  // The main games of the other series that the platform's store has, in list order. A platform
  // without a store (a desktop) has none.
  static std::vector<const OtherGameMetadata*> FilterGamesToPromote(const OtherGameMetadata* currentGame,
                                                                    const std::vector<const OtherGameMetadata*>& allGames,
                                                                    engine::RuntimePlatform currentPlatform);
  // Gives the i-th tile the i-th game; tiles beyond the games are switched off.
  void OnRegister() override;
};

// A press on the tile (on its collider, or its button) clicks it.
class CrossPromoClickableTileView : public mediation::View, public engine::IPointerClickHandler {
 public:
  using View::View;
  std::string_view TypeName() const override { return "CrossPromoClickableTileView"; }

  const OtherGameMetadata* gameToPromote = nullptr;
  engine::Handle<engine::SpriteRenderer> image;
  engine::Event<> onClicked;

  void SetGameToPromote(const OtherGameMetadata* game) { gameToPromote = game; }
  // Shows the game's promotion picture.
  void InitializeView();
  // What a press on the tile does.
  void OnClick();
  void OnPointerClick(const engine::PointerEventData&) override { OnClick(); }

 protected:
  bool WantsUpdate() const override { return false; }
};

class CrossPromoClickableTileMediator : public mediation::MediatorOf<CrossPromoClickableTileView> {
 public:
  // The store page of `gameToRedirect`; on Android with "&referrer=" and the URL-escaped campaign
  // referrer naming `currentGame`.
  static std::string PrepareUrl(const OtherGameMetadata* currentGame, const OtherGameMetadata& gameToRedirect,
                                engine::RuntimePlatform platform);

  void OnRegister() override;

 private:
  void OnClicked();
};

}  // namespace orvo
