/*
 * Ties the trigger kinds and interaction icons to the names content uses for them, and finds the
 * default reactions for a trigger kind. Each enum has one constant table that serves both
 * directions: field readers take it as a span to turn names into values, and the name functions
 * search the same table to print a value.
 */
#include "interaction/operation_type.h"

#include "framework/settings/game_settings.h"

namespace orvo {

// A new enumerator needs a row here, or it can be neither read by name nor printed as one.
// Changing a string breaks content that spells the old name, even though the number stays the
// same.
constexpr content::EnumName<OperationType> kOperationTypeNames[] = {
    {"Unknown", OperationType::Unknown},
    {"OnClick", OperationType::OnClick},
    {"OnClose", OperationType::OnClose},
    {"OnSelectInventory", OperationType::OnSelectInventory},
    {"OnDeselectInventory", OperationType::OnDeselectInventory},
    {"OnPreInit", OperationType::OnPreInit},
    {"OnInit", OperationType::OnInit},
    {"OnConditionChange", OperationType::OnConditionChange},
    {"OnReturnedFromZoom", OperationType::OnReturnedFromZoom},
    {"OnCollisionEnter", OperationType::OnCollisionEnter},
    {"OnCollisionExit", OperationType::OnCollisionExit},
    {"TerminalOnSuccess", OperationType::TerminalOnSuccess},
    {"TerminalOnFailure", OperationType::TerminalOnFailure},
    {"OnAnimatorStateEnterFinishTransition", OperationType::OnAnimatorStateEnterFinishTransition},
    {"OnAnimatorStateEnterStartTransition", OperationType::OnAnimatorStateEnterStartTransition},
    {"OnAnimatorStateExit", OperationType::OnAnimatorStateExit},
    {"OnSelectItem", OperationType::OnSelectItem},
    {"OnDeselectItem", OperationType::OnDeselectItem},
    {"MessageBoardOnTextReceived", OperationType::MessageBoardOnTextReceived},
    {"MessageBoardOnClear", OperationType::MessageBoardOnClear},
    {"MessageBoardOnSubmit", OperationType::MessageBoardOnSubmit},
    {"OnVariableChange", OperationType::OnVariableChange},
    {"OnCollisionListChange", OperationType::OnCollisionListChange},
    {"OnTimelineEvent", OperationType::OnTimelineEvent},
    {"OnInventoryItemClicked", OperationType::OnInventoryItemClicked},
};

// The span refers to a table with static storage, so callers may keep it for the whole run.
std::span<const content::EnumName<OperationType>> OperationTypeNames() { return kOperationTypeNames; }
std::string OperationTypeName(OperationType type) { return content::EnumText(OperationTypeNames(), type); }

// Tables are constant, so each stays inside this file.
constexpr content::EnumName<InteractionIcon> kInteractionIconNames[] = {
    {"PickUp", InteractionIcon::PickUp},
    {"Use", InteractionIcon::Use},
    {"GoTo", InteractionIcon::GoTo},
    {"ZoomAt", InteractionIcon::ZoomAt},
    {"Converse", InteractionIcon::Converse},
    {"InvestigateAnalyse", InteractionIcon::InvestigateAnalyse},
    {"UseInventoryItemOnMe", InteractionIcon::UseInventoryItemOnMe},
    {"GoToLadder", InteractionIcon::GoToLadder},
};

std::span<const content::EnumName<InteractionIcon>> InteractionIconNames() { return kInteractionIconNames; }
std::string InteractionIconName(InteractionIcon icon) { return content::EnumText(InteractionIconNames(), icon); }

// Null entries are skipped and the first match wins, so a second entry for OnClick is not reached.
// The result points into the settings' own entry and is valid only as long as that entry. An entry
// with no reactions gives a pointer to an empty list, which differs from the null returned when no
// entry matches.
const std::vector<AReaction*>* GetDefaultReactionsFor(const GameSettings& settings, OperationType operationType) {
  for (const OperationTypeAndReaction* entry : settings.defaultReactions)
    if (entry && entry->operationType == operationType) return &entry->reactions;
  return nullptr;
}

}  // namespace orvo
