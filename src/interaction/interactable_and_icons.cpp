/*
 * Finds an icon's path by linear scan, skipping null elements; a null first element leaves no
 * fallback, only an empty path.
 */
#include "interaction/interactable_and_icons.h"

namespace orvo {

std::string InteractableIAndIcons::GetIconFor(InteractionIcon kind) const {
  for (const InteractableAndIcon* element : elements)
    if (element && element->interactable == kind) return element->icon.path;
  if (elements.empty() || !elements.front()) return {};
  return elements.front()->icon.path;
}

}  // namespace orvo
