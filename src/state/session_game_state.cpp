#include "state/session_game_state.h"

#include "framework/settings/game_settings.h"
#include "scenes/chapter.h"

namespace orvo {

namespace {
// The story catalogue of the chapter a new game starts in, when the settings name one.
const AllLevelsVariables* FirstStoryCatalogue(const GameSettings& settings) {
  if (settings.chapters.empty() || !settings.chapters.front()) return nullptr;
  for (const StoryBundle* bundle : settings.storyBundles)
    if (bundle)
      for (const Chapter* chapter : bundle->chapters)
        if (chapter == settings.chapters.front()) return bundle->variables;
  return nullptr;
}
}  // namespace

SessionGameState::SessionGameState(const GameSettings& settings) {
  story_.InitializeEmpty(FirstStoryCatalogue(settings));
  global_.InitializeEmpty(settings.globalVariables);
  ids_.InitializeEmpty();
}

}  // namespace orvo
