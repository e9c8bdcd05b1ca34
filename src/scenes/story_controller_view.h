#pragma once
// Keeps the story service's current bundle in step with the chapter being played. When the game
// moves into a chapter of another story bundle, the story variables start afresh from that
// bundle's catalogue (the global ones live on) and StoryBundleHasBeenChanged(new, old) is raised.
// The bundle of a game just started or loaded (ChapterInitialized) only becomes current: the game
// state has just made or loaded the story parts of that very bundle.
#include <memory>
#include <string_view>

#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class AllLevelsVariables;
class Chapter;
class IGameStateParts;
class IStoryService;
class StoryBundle;

// A view in the persistent scene; it shows what the service holds, for inspection.
class StoryControllerView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "StoryControllerView"; }

  const AllLevelsVariables* globalVariables = nullptr;
  const StoryBundle* currentStoryBundle = nullptr;

 protected:
  bool WantsUpdate() const override { return false; }
};

class StoryControllerMediator final : public mediation::MediatorOf<StoryControllerView> {
 public:
  void Inject(mediation::Injector& injector) override;
  // Hands the story service the settings' global catalogue, then follows ChapterInitialized and
  // ChapterChanged.
  void OnRegister() override;

  // Makes the chapter's bundle current and changes nothing of the game state.
  void InitializeStoryBundle(const Chapter* newChapter);
  // Nothing for no chapter, nor for a chapter of the current bundle. A chapter in no bundle of the
  // settings, or in several, fails with Chapter::GetStoryBundle's errors.
  void ChangeStoryBundleIfNeeded(const Chapter* previousChapter, const Chapter* chapter);

 private:
  std::shared_ptr<IStoryService> storyService_;
  std::shared_ptr<IGameStateParts> stateService_;
};

}  // namespace orvo
