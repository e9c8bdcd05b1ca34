#pragma once
// The pictures of the interaction icons, one per kind of use (GameSettings.interactableAndIcons):
//
//   {"type": "InteractableIAndIcons", "elements": [
//     {"interactable": "PickUp", "icon": "Assets/Demo/Pictures/icon-pick-up.png"}, …]}
#include <string>
#include <vector>

#include "content/record.h"
#include "content/references.h"
#include "interaction/operation_type.h"

namespace orvo {

class InteractableAndIcon : public content::Record {
 public:
  InteractionIcon interactable = InteractionIcon::PickUp;
  content::AssetPath icon;
};

class InteractableIAndIcons : public content::Record {
 public:
  std::vector<const InteractableAndIcon*> elements;

  // The picture of the first element of that kind; of the first element for a kind none lists;
  // empty without elements.
  std::string GetIconFor(InteractionIcon kind) const;
};

}  // namespace orvo
