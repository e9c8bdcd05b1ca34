/*
 * Checks one wait object over its two sources, an engine scene unload and a bundle unload handle,
 * and over neither. The engine case runs a real scene through load, unload and a waiting
 * coroutine, with ticks moving it on; the bundle case needs no engine, only a flag.
 */
#include "services/wait_for_completion.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/exceptions.h"
#include "platform/engine/engine.h"
#include "scene_files.h"

namespace orvo {
namespace {

using services_test::SceneFiles;

// The coroutine keeps references, not copies, so the wait and the flag must outlive its run.
engine::Routine WaitThenMark(const WaitForCompletion& wait, bool& done) {
  co_await wait;
  done = true;
}

TEST(WaitForCompletion, WaitsForTheEngineUnloadOperation) {
  SceneFiles files;
  engine::Engine engine{engine::EngineOptions{files.root(), {}}};
  engine.scenes().SetBuilder(&files);
  engine.scenes().LoadSceneAsync(files.Write("Zoom", "Background\n"));
  // This tick carries out the load, so that there is a scene to unload below.
  engine.Tick(0);

  const WaitForCompletion wait(engine.scenes().UnloadSceneAsync("Assets/Scenes/Zoom.scene"));
  EXPECT_EQ(wait.source(), WaitForCompletion::Source::Engine);
  EXPECT_TRUE(wait.keepWaiting());
  bool resumed = false;
  engine.routines().Start(WaitThenMark(wait, resumed));
  // Starting the routine runs it only as far as the co_await; the next tick completes the unload
  // and resumes it.
  EXPECT_FALSE(resumed);

  engine.Tick(0);
  EXPECT_FALSE(wait.keepWaiting());
  EXPECT_TRUE(resumed);
  EXPECT_EQ(engine.scenes().GetSceneByName("Zoom"), nullptr);
}

struct FakeBundleUnload {
  bool done = false;
  bool isDone() const { return done; }
};

TEST(WaitForCompletion, WaitsForABundleUnloadHandle) {
  auto handle = std::make_shared<FakeBundleUnload>();
  const WaitForCompletion wait = WaitForCompletion::ForBundleUnload(handle);
  EXPECT_EQ(wait.source(), WaitForCompletion::Source::Bundle);
  EXPECT_TRUE(wait.keepWaiting());
  // The handle is shared, so a change made after the wait was built shows at the next question.
  handle->done = true;
  EXPECT_FALSE(wait.keepWaiting());
  EXPECT_TRUE(wait.isDone());
}

TEST(WaitForCompletion, HoldingNeitherFailsWhenAsked) {
  const WaitForCompletion cases[] = {
      WaitForCompletion(nullptr),
      WaitForCompletion::ForBundleUnload(std::shared_ptr<const FakeBundleUnload>()),
  };
  // Building a wait from null is accepted and gives the source None; only asking it throws.
  for (const WaitForCompletion& wait : cases) {
    EXPECT_EQ(wait.source(), WaitForCompletion::Source::None);
    try {
      (void)wait.keepWaiting();
      ADD_FAILURE() << "answered";
    } catch (const OrvoEngineException& e) {
      EXPECT_EQ(std::string(e.what()), "Developer error. Unstable WaitForCompletion object state.");
    }
  }
}

}  // namespace
}  // namespace orvo
