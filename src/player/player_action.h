#pragma once
// What a player reaction asks the player view to do (PlayerView::DoAction).
#include <cstdint>
#include <span>
#include <string>

#include "content/enum_names.h"

namespace orvo {

enum class PlayerAction : std::int32_t {
  Stop = 0,
  ChangeWalkMask = 1,
  TurnToLeftSide = 2,
  TurnToRightSide = 3,
  Move = 4,
  MoveInstantly = 5,
  LookAt = 6,
  MoveToClearView = 7,
};
std::string PlayerActionName(PlayerAction action);
std::span<const content::EnumName<PlayerAction>> PlayerActionNames();

}  // namespace orvo
