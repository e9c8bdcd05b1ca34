#pragma once
// The trigger kinds of operations, the icon an operation shows, and the default reactions the
// settings keep per trigger kind. Kept apart from Operation so that the settings record and the
// event data can name them without pulling in the whole interaction engine. The numbers are
// stored in content, so they are fixed.
#include <cstdint>
#include <span>
#include <string>

#include "content/enum_names.h"
#include <vector>

#include "content/record.h"

namespace orvo {

class AReaction;
class GameSettings;

// An operation is invoked by the list that holds it, not by its type; the type matters where
// CheckAndReact treats clicks specially and where event data tells conditions which trigger ran.
enum class OperationType : std::int32_t {
  Unknown = 0,
  OnClick = 1,
  OnClose = 2,
  OnSelectInventory = 3,
  OnDeselectInventory = 4,
  OnPreInit = 5,
  OnInit = 6,
  OnConditionChange = 7,
  OnReturnedFromZoom = 8,
  OnCollisionEnter = 9,
  OnCollisionExit = 10,
  TerminalOnSuccess = 11,
  TerminalOnFailure = 12,
  OnAnimatorStateEnterFinishTransition = 13,
  OnAnimatorStateEnterStartTransition = 14,
  OnAnimatorStateExit = 15,
  OnSelectItem = 16,
  OnDeselectItem = 17,
  MessageBoardOnTextReceived = 18,
  MessageBoardOnClear = 19,
  MessageBoardOnSubmit = 20,
  OnVariableChange = 21,
  OnCollisionListChange = 22,
  OnTimelineEvent = 23,
  OnInventoryItemClicked = 24,
};
// The enumerator's name ("OnClick"); a value outside the list prints as its number.
std::string OperationTypeName(OperationType type);
std::span<const content::EnumName<OperationType>> OperationTypeNames();

enum class InteractionIcon : std::int32_t {
  PickUp = 0,
  Use = 1,
  GoTo = 2,
  ZoomAt = 3,
  Converse = 4,
  InvestigateAnalyse = 5,
  UseInventoryItemOnMe = 6,
  GoToLadder = 7,
};
std::string InteractionIconName(InteractionIcon icon);
std::span<const content::EnumName<InteractionIcon>> InteractionIconNames();

// One entry of GameSettings.defaultReactions.
class OperationTypeAndReaction : public content::Record {
 public:
  OperationType operationType = OperationType::Unknown;
  std::vector<AReaction*> reactions;
};

// The reactions of the first entry of the settings' defaultReactions for this type; null when none
// has it.
const std::vector<AReaction*>* GetDefaultReactionsFor(const GameSettings& settings, OperationType operationType);

}  // namespace orvo
