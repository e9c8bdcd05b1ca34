#pragma once
// Which story is being played: the current story bundle, and the catalogue of the global
// variables that every story shares. The story controller sets both; the game state reads them.
namespace orvo {

class AllLevelsVariables;
class StoryBundle;

class IStoryService {
 public:
  virtual ~IStoryService() = default;

  virtual bool IsCurrentStoryBundleSet() const = 0;
  // CurrentStoryNotFoundException "Current story bundle isn't set yet." while none is set.
  virtual const StoryBundle& GetCurrentStoryBundle() const = 0;
  // GameLogicException "Global AllLevelsVariables isn't set. Make sure that it's assigned in
  // GameSettings." while none is set.
  virtual const AllLevelsVariables& GetGlobalVariables() const = 0;
  virtual void SetCurrentStoryBundle(const StoryBundle* storyBundle) = 0;
  virtual void SetGlobalVariables(const AllLevelsVariables* globalVariables) = 0;
};

// Both values empty when made.
class StoryService final : public IStoryService {
 public:
  bool IsCurrentStoryBundleSet() const override { return currentStoryBundle_ != nullptr; }
  const StoryBundle& GetCurrentStoryBundle() const override;
  const AllLevelsVariables& GetGlobalVariables() const override;
  void SetCurrentStoryBundle(const StoryBundle* storyBundle) override { currentStoryBundle_ = storyBundle; }
  void SetGlobalVariables(const AllLevelsVariables* globalVariables) override { globalVariables_ = globalVariables; }

 private:
  const AllLevelsVariables* globalVariables_ = nullptr;
  const StoryBundle* currentStoryBundle_ = nullptr;
};

// For the authoring tools, which know the global catalogue and nothing of a running story: every
// operation but GetGlobalVariables is std::logic_error "The method or operation is not
// implemented.".
class MockStoryService final : public IStoryService {
 public:
  explicit MockStoryService(const AllLevelsVariables* globalVariables) : globalVariables_(globalVariables) {}

  bool IsCurrentStoryBundleSet() const override;
  const StoryBundle& GetCurrentStoryBundle() const override;
  const AllLevelsVariables& GetGlobalVariables() const override;
  void SetCurrentStoryBundle(const StoryBundle* storyBundle) override;
  void SetGlobalVariables(const AllLevelsVariables* globalVariables) override;

 private:
  const AllLevelsVariables* globalVariables_;
};

}  // namespace orvo
