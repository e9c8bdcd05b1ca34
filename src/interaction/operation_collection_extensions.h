#pragma once
// The list rule: a trigger tries the operations of its list in order and runs at most one, the
// first whose CheckAndReact passes.
#include <span>
#include <vector>

namespace orvo {

class IInteractable;
class InvokeEventData;
class Operation;

namespace OperationCollectionExtensions {

// True when an operation ran. A missing element stops the walk with std::invalid_argument
// "Operation[<i>] is null on `<interactable>`."; an error of an operation stops it with
// "'<interactable>' `<type>`-`<description>`: <message>", the error nested.
bool CheckAndReact(std::span<Operation* const> operations, IInteractable& interactable,
                   const InvokeEventData* eventData);
// An absent list runs nothing.
bool CheckAndReact(const std::vector<Operation*>* operations, IInteractable& interactable,
                   const InvokeEventData* eventData);

}  // namespace OperationCollectionExtensions

}  // namespace orvo
