/*
 * Walks a trigger's operations in list order, giving each the same interactable and event data
 * until one reports that it ran, so the authored order decides priority.
 */
#include "interaction/operation_collection_extensions.h"

#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "interaction/interactable.h"
#include "interaction/operation.h"

namespace orvo::OperationCollectionExtensions {

bool CheckAndReact(std::span<Operation* const> operations, IInteractable& interactable,
                   const InvokeEventData* eventData) {
  for (std::size_t i = 0; i < operations.size(); ++i) {
    const Operation* operation = operations[i];
    // Checked only when the walk gets here: in a list of A and null, a passing A returns first and
    // the null goes unreported. This throw is outside the try below, so it carries no operation
    // type or description.
    if (!operation)
      throw std::invalid_argument(fmt::format("Operation[{}] is null on `{}`.", i, interactable.SceneObjectName()));
    try {
      if (operation->CheckAndReact(interactable, eventData)) return true;
    } catch (const std::exception&) {
      std::throw_with_nested(std::runtime_error(fmt::format("'{}' `{}`-`{}`", interactable.SceneObjectName(),
                                                            OperationTypeName(operation->operationType),
                                                            operation->description)));
    }
  }
  return false;
}

bool CheckAndReact(const std::vector<Operation*>* operations, IInteractable& interactable,
                   const InvokeEventData* eventData) {
  return operations && CheckAndReact(std::span<Operation* const>(*operations), interactable, eventData);
}

}  // namespace orvo::OperationCollectionExtensions
