/*
 * Pairs each player action with its text in one table that serves both the list of names and the
 * lookup of a single name, so an action added to the enum needs a row here too.
 */
#include "player/player_action.h"

namespace orvo {

namespace {

constexpr content::EnumName<PlayerAction> kPlayerActionNames[] = {
    {"Stop", PlayerAction::Stop},
    {"ChangeWalkMask", PlayerAction::ChangeWalkMask},
    {"TurnToLeftSide", PlayerAction::TurnToLeftSide},
    {"TurnToRightSide", PlayerAction::TurnToRightSide},
    {"Move", PlayerAction::Move},
    {"MoveInstantly", PlayerAction::MoveInstantly},
    {"LookAt", PlayerAction::LookAt},
    {"MoveToClearView", PlayerAction::MoveToClearView},
};

}  // namespace

std::span<const content::EnumName<PlayerAction>> PlayerActionNames() { return kPlayerActionNames; }

std::string PlayerActionName(PlayerAction action) { return content::EnumText(PlayerActionNames(), action); }

}  // namespace orvo
