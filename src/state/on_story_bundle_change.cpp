/*
 * Ties a handler to the bundle event from construction to destruction, dropping both bundle
 * arguments.
 */
#include "state/on_story_bundle_change.h"

#include <utility>

#include "framework/game_events.h"

namespace orvo {

OnStoryBundleChange::OnStoryBundleChange(std::function<void()> handler)
    : id_(GameEvents::current().StoryBundleHasBeenChanged.Add(
          [handler = std::move(handler)](const StoryBundle*, const StoryBundle*) { handler(); })) {}

// The same events object must be current here as at construction, because it issued the id.
OnStoryBundleChange::~OnStoryBundleChange() { GameEvents::current().StoryBundleHasBeenChanged.Remove(id_); }

}  // namespace orvo
