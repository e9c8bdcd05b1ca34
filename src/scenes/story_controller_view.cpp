#include "scenes/story_controller_view.h"

#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "platform/mediation/injector.h"
#include "scenes/chapter.h"
#include "scenes/story_service.h"
#include "state/game_state_parts.h"
#include "state/variables.h"

namespace orvo {

void StoryControllerMediator::Inject(mediation::Injector& injector) {
  storyService_ = injector.GetShared<IStoryService>();
  stateService_ = injector.GetShared<IGameStateParts>();
}

void StoryControllerMediator::OnRegister() {
  const AllLevelsVariables* globalVariables = GameSettings::InstanceOrThrow().globalVariables;
  storyService_->SetGlobalVariables(globalVariables);
  view().globalVariables = globalVariables;
  GameEvents& events = GameEvents::current();
  subscriptions.Subscribe(events.ChapterChanged, [this](const Chapter* previousChapter, const Chapter* chapter) {
    ChangeStoryBundleIfNeeded(previousChapter, chapter);
  });
  subscriptions.Subscribe(events.ChapterInitialized,
                          [this](const Chapter* chapter) { InitializeStoryBundle(chapter); });
}

void StoryControllerMediator::InitializeStoryBundle(const Chapter* newChapter) {
  if (!newChapter) return;
  // The game state has just been loaded or started in this chapter, so its story parts are this
  // bundle's already: only the bundle becomes current. Emptying them, as a move into another
  // bundle does, would throw away the game just loaded.
  const StoryBundle& bundle = newChapter->GetStoryBundle(GameSettings::InstanceOrThrow().storyBundles);
  storyService_->SetCurrentStoryBundle(&bundle);
  view().currentStoryBundle = &bundle;
}

void StoryControllerMediator::ChangeStoryBundleIfNeeded(const Chapter* /*previousChapter*/, const Chapter* chapter) {
  if (!chapter) return;
  const StoryBundle* oldBundle =
      storyService_->IsCurrentStoryBundleSet() ? &storyService_->GetCurrentStoryBundle() : nullptr;
  const StoryBundle& newBundle = chapter->GetStoryBundle(GameSettings::InstanceOrThrow().storyBundles);
  if (&newBundle == oldBundle) return;
  storyService_->SetCurrentStoryBundle(&newBundle);
  view().currentStoryBundle = &newBundle;
  if (!oldBundle) return;
  stateService_->CurrentStoryVariables().InitializeEmpty(newBundle.variables);
  GameEvents::current().StoryBundleHasBeenChangedEvent(&newBundle, oldBundle);
}

}  // namespace orvo
