#pragma once
// A one-off speech bubble with a translated text: what the player's look at an object says. The
// dialogue part implements it (MainSceneDialogService); interactables hand it to their reactions.
#include "services/translated_string.h"

namespace orvo {

class IDialogService {
 public:
  virtual ~IDialogService() = default;
  virtual void Print(const TranslatedString& dialogText) = 0;
};

}  // namespace orvo
