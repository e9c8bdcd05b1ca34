#pragma once
// The interaction icons' view of the player and the camera (IIconSurroundings): which objects are
// the player's, which area the player walks on, and whether the main camera is free of
// cinematics. It looks in the engine's loaded scenes each time it is asked.
#include <functional>
#include <memory>

#include "interaction/icon_surroundings.h"

namespace orvo {

namespace engine {
class Engine;
}  // namespace engine

class PlayerSurroundings final : public IIconSurroundings {
 public:
  explicit PlayerSurroundings(engine::Engine& engine) : engine_(engine) {}

  bool IsPlayer(const engine::GameObject& object) const override;
  bool PlayerWalksOn(const navigation::NavigationArea& area) const override;
  // Over the first active MainCameraController of the loaded scenes; null when there is none.
  std::unique_ptr<IIsEnabled> MainCameraIsFree(std::function<void()> onChange) override;

 private:
  engine::Engine& engine_;
};

}  // namespace orvo
