#pragma once
// Runs its handler each time the story bundle changes (the story layer raises
// GameEvents::StoryBundleHasBeenChangedEvent), for as long as it lives: the parts of the game state
// that belong to one story — the remembered ids and states — are emptied then.
#include <functional>

#include "framework/event_list.h"

namespace orvo {

class OnStoryBundleChange {
 public:
  explicit OnStoryBundleChange(std::function<void()> handler);
  ~OnStoryBundleChange();
  OnStoryBundleChange(const OnStoryBundleChange&) = delete;
  OnStoryBundleChange& operator=(const OnStoryBundleChange&) = delete;

 private:
  HandlerId id_{};
};

}  // namespace orvo
