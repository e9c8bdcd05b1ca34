/*
 * Turns clicks on the background into a game event carrying a world position, unless something
 * blocks them. Awake connects the game's events to two things: the object's own position, which
 * follows the player, and one shared block count, which OnPointerClick consults. Each source that
 * blocks has a matching event that unblocks, and certain scene loads clear the count altogether.
 */
#include "interaction/background_click_handler.h"

#include <optional>
#include <string>

#include "framework/game_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "scenes/scene_kind.h"
#include "scenes/scene_type_extensions.h"

namespace orvo {

namespace {

// The kinds whose opening takes the background away from the player.
bool Covers(SceneType type) { return SceneTypeExtensions::IsZoom(type) || type == SceneType::Cutscene; }

}  // namespace

BackgroundClickHandler::BackgroundClickHandler(engine::GameObject& owner) : Component(owner) {}

BackgroundClickHandler::~BackgroundClickHandler() = default;

void BackgroundClickHandler::Awake() {
  GameEvents& events = GameEvents::current();
  subscriptions_.Subscribe(events.PlayerMoved, [this](engine::Vector3 position) {
    // Only x and y follow the player; keeping z leaves the background at its own depth behind the
    // scene's objects.
    engine::Vector3 here = transform().position();
    here.x = position.x;
    here.y = position.y;
    transform().SetPosition(here);
  });
  subscriptions_.Subscribe(events.ConversationStarted, [this](const std::string&) { blocked_.Block(); });
  subscriptions_.Subscribe(events.ConversationFinished, [this](const std::string&) { blocked_.Unblock(); });
  // Opening and closing use the same Covers test, so a kind that adds no block on opening takes
  // none away on closing.
  subscriptions_.Subscribe(events.BeforeSceneOpen, [this](const std::string&, SceneType type) {
    if (Covers(type)) blocked_.Block();
  });
  subscriptions_.Subscribe(events.BeforeSceneClose, [this](const std::string&, SceneType type) {
    if (Covers(type)) blocked_.Unblock();
  });
  subscriptions_.Subscribe(events.EnableUserMovementControl,
                           [this](const std::optional<std::string>&) { blocked_.Unblock(); });
  subscriptions_.Subscribe(events.DisableUserMovementControl,
                           [this](const std::optional<std::string>&) { blocked_.Block(); });
  subscriptions_.Subscribe(engine().scenes().sceneLoaded, [this](engine::Scene& scene, engine::LoadSceneMode) {
    // The kind comes from the loaded scene itself. A zoom scene leaves the count alone, so the
    // block it added on opening lasts until it closes.
    const SceneType type = FigureOutSceneType(scene);
    if (type == SceneType::Regular || type == SceneType::Cutscene) blocked_.Reset();
  });
}

// The handlers capture `this`, so they must be gone before the component is.
void BackgroundClickHandler::OnDestroy() { subscriptions_.RemoveAll(); }

void BackgroundClickHandler::OnPointerClick(const engine::PointerEventData& data) {
  if (!blocked_.IsUnblocked()) return;
  // The click's own z is dropped: a click at (3, 2) on a background at z 10 is announced as (3, 2,
  // 10). A blocked click leaves the stored position unchanged.
  positionVector_ = {data.worldPosition.x, data.worldPosition.y, transform().position().z};
  GameEvents::current().OnBackgroundClickedEvent(SceneType::Regular, positionVector_);
}

}  // namespace orvo
