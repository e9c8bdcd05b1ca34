/*
 * Checks when a request to release unused assets is carried out. UnloadUnusedAssets only hands
 * back an operation; a later Tick calls the registered releasers and then reports that operation
 * as done. The tests register releasers that write to a journal or count their calls, and compare
 * these with the state of the operation before and after each tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "support/temp_folder.h"

namespace orvo::engine {
namespace {

class EmptyBuilder : public SceneBuilder {
 public:
  void Build(Scene&, const std::filesystem::path&) override {}
};

TEST(UnusedAssets, ReleasedOnTheNextFrameAfterThatFramesUnloads) {
  const test::TempFolder content;
  content.Write("Assets/Room.scene", "");
  EmptyBuilder builder;
  Engine engine(EngineOptions{content.path(), {}});
  engine.scenes().SetBuilder(&builder);
  engine.scenes().LoadSceneAsync("Assets/Room.scene");
  engine.Tick(0.1f);
  ASSERT_NE(engine.scenes().GetSceneByPath("Assets/Room.scene"), nullptr);
  std::vector<std::string> journal;
  engine.scenes().sceneUnloaded.Add([&](const Scene&) { journal.push_back("unloaded"); });
  engine.AddUnusedAssetsReleaser([&] { journal.push_back("sprites"); });
  engine.AddUnusedAssetsReleaser([&] { journal.push_back("sounds"); });

  // The unload and both requests are made before the tick, so one frame has to deal with them
  // together and the journal shows their order, with the releasers called in the order they were
  // added.
  engine.scenes().UnloadSceneAsync("Assets/Room.scene");
  auto first = engine.UnloadUnusedAssets();
  auto second = engine.UnloadUnusedAssets();
  EXPECT_FALSE(first->isDone());
  EXPECT_TRUE(journal.empty());

  std::vector<std::string> completed;
  first->OnCompleted([&](const AsyncOperation&) { completed.push_back("first"); });
  engine.Tick(0.1f);
  EXPECT_TRUE(first->succeeded());
  EXPECT_TRUE(second->succeeded());
  // Both requests of the frame share one release, after the frame's scene unloads.
  EXPECT_EQ(journal, (std::vector<std::string>{"unloaded", "sprites", "sounds"}));
  EXPECT_EQ(completed, std::vector<std::string>{"first"});

  engine.Tick(0.1f);
  EXPECT_EQ(journal.size(), 3u);  // nothing asked, nothing released
}

TEST(UnusedAssets, RequestMadeDuringAFrameCompletesOnTheNext) {
  Engine engine;
  int releases = 0;
  engine.AddUnusedAssetsReleaser([&] { ++releases; });
  std::shared_ptr<AsyncOperation> operation;
  engine.AddFrameHook(FramePhase::LateUpdate, [&](const Time&) {
    // The hook runs in both ticks. Without this guard the second tick would replace the operation
    // with a fresh request, and the final isDone check would look at the wrong one.
    if (!operation) operation = engine.UnloadUnusedAssets();
  });
  engine.Tick(0.1f);
  ASSERT_TRUE(operation);
  EXPECT_FALSE(operation->isDone());
  EXPECT_EQ(releases, 0);
  engine.Tick(0.1f);
  EXPECT_TRUE(operation->isDone());
  EXPECT_EQ(releases, 1);
}

}  // namespace
}  // namespace orvo::engine
