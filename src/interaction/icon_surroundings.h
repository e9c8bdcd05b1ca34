#pragma once
// What an interaction icon asks of the player and the camera, which live in a layer above it: the
// player part implements it over the player view, its walking agent and the main camera.
#include <functional>
#include <memory>

#include "interaction/is_enabled.h"

namespace orvo {

namespace engine {
class GameObject;
}  // namespace engine
namespace navigation {
class NavigationArea;
}  // namespace navigation

class IIconSurroundings {
 public:
  virtual ~IIconSurroundings() = default;
  // The object is the player's, or one of its parts (a collider on a child of it).
  virtual bool IsPlayer(const engine::GameObject& object) const = 0;
  // The player of the loaded scenes walks on that area now; false without a player.
  virtual bool PlayerWalksOn(const navigation::NavigationArea& area) const = 0;
  // Whether icons may show now: false while the main camera plays a cinematic; `onChange` hears
  // every change. Always true when no main camera can play one.
  virtual std::unique_ptr<IIsEnabled> MainCameraIsFree(std::function<void()> onChange) = 0;
};

}  // namespace orvo
