#include "interaction/operation_type.h"

#include <type_traits>

namespace orvo {

namespace {

template <class E>
std::string Numbered(E value) {
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

}  // namespace

std::string OperationTypeName(OperationType type) {
  switch (type) {
    case OperationType::Unknown: return "Unknown";
    case OperationType::OnClick: return "OnClick";
    case OperationType::OnClose: return "OnClose";
    case OperationType::OnSelectInventory: return "OnSelectInventory";
    case OperationType::OnDeselectInventory: return "OnDeselectInventory";
    case OperationType::OnPreInit: return "OnPreInit";
    case OperationType::OnInit: return "OnInit";
    case OperationType::OnConditionChange: return "OnConditionChange";
    case OperationType::OnReturnedFromZoom: return "OnReturnedFromZoom";
    case OperationType::OnCollisionEnter: return "OnCollisionEnter";
    case OperationType::OnCollisionExit: return "OnCollisionExit";
    case OperationType::TerminalOnSuccess: return "TerminalOnSuccess";
    case OperationType::TerminalOnFailure: return "TerminalOnFailure";
    case OperationType::OnAnimatorStateEnterFinishTransition: return "OnAnimatorStateEnterFinishTransition";
    case OperationType::OnAnimatorStateEnterStartTransition: return "OnAnimatorStateEnterStartTransition";
    case OperationType::OnAnimatorStateExit: return "OnAnimatorStateExit";
    case OperationType::OnSelectItem: return "OnSelectItem";
    case OperationType::OnDeselectItem: return "OnDeselectItem";
    case OperationType::MessageBoardOnTextReceived: return "MessageBoardOnTextReceived";
    case OperationType::MessageBoardOnClear: return "MessageBoardOnClear";
    case OperationType::MessageBoardOnSubmit: return "MessageBoardOnSubmit";
    case OperationType::OnVariableChange: return "OnVariableChange";
    case OperationType::OnCollisionListChange: return "OnCollisionListChange";
    case OperationType::OnTimelineEvent: return "OnTimelineEvent";
    case OperationType::OnInventoryItemClicked: return "OnInventoryItemClicked";
  }
  return Numbered(type);
}

std::string InteractionIconName(InteractionIcon icon) {
  switch (icon) {
    case InteractionIcon::PickUp: return "PickUp";
    case InteractionIcon::Use: return "Use";
    case InteractionIcon::GoTo: return "GoTo";
    case InteractionIcon::ZoomAt: return "ZoomAt";
    case InteractionIcon::Converse: return "Converse";
    case InteractionIcon::InvestigateAnalyse: return "InvestigateAnalyse";
    case InteractionIcon::UseInventoryItemOnMe: return "UseInventoryItemOnMe";
    case InteractionIcon::GoToLadder: return "GoToLadder";
  }
  return Numbered(icon);
}

}  // namespace orvo
