/*
 * Decides where the player stands after a scene loads and keeps the game state's record of it
 * current. OnSceneLoaded sorts scenes by kind and, for playable ones, calls
 * MovePlayerToStartingPos with the scene just left and the one just loaded. A known previous scene
 * leads to a matching starting point; without one, a loaded save may supply the position.
 * RecordBeforeSave refreshes the record when the framework is about to save.
 */
#include "player/player_position_view.h"

#include <vector>

#include "platform/camera2d/camera_rig2d.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/main_camera.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "framework/framework_events.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "platform/mediation/injector.h"
#include "player/player_view.h"
#include "player/starting_position_view.h"
#include "scenes/scene_controller.h"
#include "state/player_position.h"

namespace orvo {

namespace {

// True for an empty string too, since the search then finds no other character.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

void PlayerPositionMediator::Inject(mediation::Injector& injector) {
  // A record that is already set is kept. The lookup may also find none, so each later use checks
  // for null.
  if (!playerPosition) playerPosition = injector.Find<PlayerPosition>();
}

void PlayerPositionMediator::OnRegister() {
  subscriptions.Subscribe(view().engine().scenes().sceneLoaded,
                          [this](engine::Scene& scene, engine::LoadSceneMode) { OnSceneLoaded(scene); });
  subscriptions.Listen(dispatcher(), FrameworkEvents::ON_BEFORE_SAVE, [this] { RecordBeforeSave(); });
}

// Returns the first player in scene order without testing its state, so callers check
// isActiveAndEnabled themselves.
PlayerView* PlayerPositionMediator::FindPlayer() const {
  for (const engine::Scene* scene : view().engine().scenes().loadedScenes()) {
    const std::vector<PlayerView*> found = scene->FindComponents<PlayerView>(true);
    if (!found.empty()) return found.front();
  }
  return nullptr;
}

void PlayerPositionMediator::RecordBeforeSave() {
  if (!playerPosition || IsBlank(previousRegularScenePath_)) return;
  const PlayerView* player = FindPlayer();
  // The position is recorded only if the player's own scene is the one remembered; otherwise a
  // path would be saved with coordinates from a different scene.
  if (!player || !player->isActiveAndEnabled() || player->gameObject().scene()->path() != previousRegularScenePath_) return;
  playerPosition->SavePlayerPos(previousRegularScenePath_, player->PlayerPosition());
}

void PlayerPositionMediator::OnSceneLoaded(engine::Scene& scene) {
  const ISceneController* controller = injector().Find<ISceneController>();
  // Without a controller the kind is Unknown, which falls to the default case and leaves the
  // player and the remembered path alone.
  const SceneType type =
      controller ? controller->GetSceneType(SceneController::NormalizeScenePath(scene.path())) : SceneType::Unknown;
  switch (type) {
    case SceneType::MainMenu:
      previousRegularScenePath_.clear();
      break;
    case SceneType::Regular:
    case SceneType::Cutscene:
      // The move needs the path of the scene just left, so the member is overwritten only
      // afterwards: going from A to B passes A and B, then remembers B.
      MovePlayerToStartingPos(previousRegularScenePath_, scene.path());
      previousRegularScenePath_ = scene.path();
      break;
    default:
      break;
  }
}

void PlayerPositionMediator::MovePlayerToStartingPos(const std::string& previousRegularScenePath,
                                                     const std::string& currentScenePath) {
  engine::Engine& engine = view().engine();
  const std::vector<engine::Scene*> scenes = engine.scenes().loadedScenes();
  PlayerView* player = FindPlayer();
  if (!player || !player->isActiveAndEnabled()) {
    log::Warning(kNoPlayer);
    return;
  }
  // Player and camera jump together, the camera in x and y only. Without a main camera, or a rig
  // on it, just the player moves.
  const auto place = [&](engine::Vector3 point) {
    player->MoveInstantlyToPosition(point);
    if (engine::Camera* camera = engine::FindMainCamera(engine))
      if (auto* rig = camera->gameObject().GetComponent<camera2d::CameraRig2D>())
        rig->MoveCameraInstantlyToPosition(point.xy());
  };
  // A known previous scene rules out the saved position even when no starting point matches; the
  // player then stays where the scene put it.
  if (!IsBlank(previousRegularScenePath)) {
    for (const engine::Scene* scene : scenes) {
      // The inner break leaves only the loop over one scene's points, so this flag carries the hit
      // outward and ends the search.
      bool placed = false;
      for (const StartingPositionView* start : scene->FindComponents<StartingPositionView>(false)) {
        if (!start->isActiveAndEnabled() || start->fromScene.path != previousRegularScenePath) continue;
        place(start->transform().position());
        placed = true;
        break;
      }
      if (placed) break;
    }
  } else if (const auto& saved = playerPosition && playerPosition->IsFromLoadedSave() ? playerPosition->GetPlayerPos()
                                                                                      : std::nullopt;
             saved && saved->scenePath == currentScenePath) {
    // The first scene of a resumed game is the one it was saved in: the player stands where it
    // stood then, keeping the height the scene gave it.
    place({saved->position.x, saved->position.y, player->PlayerPosition().z});
  }
  // Read after any move, so the record holds the final position. It is written even when the
  // player was not moved, but not when the early return found no usable player.
  if (playerPosition) playerPosition->SavePlayerPos(currentScenePath, player->PlayerPosition());
}

}  // namespace orvo
