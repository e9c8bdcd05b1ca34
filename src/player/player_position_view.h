#pragma once
// Places the player when a regular scene or cut-scene loads, and records where it stands in the
// game state. Its view lives across scene loads (it belongs in the persistent scene), since the
// mediator carries the path of the regular scene the player came from from one load to the next.
//
// For each loaded scene the scene controller's record of its kind decides: the main menu forgets
// the previous scene; a regular scene or cut-scene puts the player on its starting point for the
// previous scene (the first active StartingPositionView of the loaded scenes whose fromScene is
// that scene, if any), jumps the main camera there, records the scene's path and the player's
// position, and becomes the previous scene; other kinds change nothing.
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

namespace engine {
class Scene;
}  // namespace engine

class PlayerPosition;

class PlayerPositionView final : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "PlayerPositionView"; }

 protected:
  bool WantsUpdate() const override { return false; }
};

class PlayerPositionMediator final : public mediation::MediatorOf<PlayerPositionView> {
 public:
  static constexpr const char* kNoPlayer = "Player is null or disabled, please add and enable.";

  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;

  // The game state's record of the player; given by injection, or by a test.
  PlayerPosition* playerPosition = nullptr;
  // The last regular scene or cut-scene loaded; empty after the main menu.
  const std::string& previousRegularScenePath() const { return previousRegularScenePath_; }

  void OnSceneLoaded(engine::Scene& scene);
  void MovePlayerToStartingPos(const std::string& previousRegularScenePath, const std::string& currentScenePath);
  // Before a save, where the player stands now in the regular scene it is in, so that a resumed
  // game puts it back there.
  void RecordBeforeSave();
  class PlayerView* FindPlayer() const;

 private:
  std::string previousRegularScenePath_;
};

}  // namespace orvo
