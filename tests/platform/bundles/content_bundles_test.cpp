/*
 * Drives the content bundles through an engine ticked by hand, from sizing and downloading a
 * scene's bundle to loading and unloading the scene. Each request returns an operation that is
 * still pending, and its outcome, good or bad, appears only once the engine ticks. A scene must be
 * downloaded before it can be loaded, and loading yields the handle that unloading needs. Failures
 * are read both from the operation and from the error log, which must carry the same text.
 */
#include "platform/bundles/content_bundles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/log/log.h"

namespace orvo::bundles {
namespace {

namespace fs = std::filesystem;
using engine::Engine;
using engine::EngineOptions;

// Each line of a scene file names a root object.
class LineBuilder : public engine::SceneBuilder {
 public:
  void Build(engine::Scene& scene, const fs::path& file) override {
    // A file that cannot be opened yields no lines, so the scene is simply left empty.
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) scene.CreateObject(line);
  }
};

constexpr const char* kForest = "Assets/Story/Forest/Forest.scene";  // 10 + 100 + 1000 bytes
constexpr const char* kCave = "Assets/Story/Cave/Cave.scene";        // 4 bytes
constexpr const char* kHome = "Assets/Story/Home/Home.scene";        // in the content, not a bundle
// Seconds per tick. Download tests rely on it: the bytes moved in a frame are the speed × 0.1.
constexpr float kStep = 0.1f;

// GoogleTest builds a new fixture for each test, so downloads, loaded scenes and set failures do
// not carry over from one to another.
class ContentBundlesTest : public ::testing::Test {
 protected:
  ContentBundlesTest() {
    engine_.scenes().SetBuilder(&builder_);
    // Several tests cause errors on purpose; with the console off they don't clutter the test
    // output, while a `CaptureSink` still receives them.
    log::SetConsole(log::ConsoleMode::Off);
  }
  // Ticks until the operation is done; returns the frames it took.
  int TickUntilDone(const BundleOperation& operation, int limit = 1000) {
    // The limit keeps an operation that never ends from hanging the run. Reaching it is not
    // reported, so callers check the operation afterwards. One that is already done costs 0
    // frames.
    int frames = 0;
    while (!operation.isDone() && frames < limit) {
      engine_.Tick(kStep);
      ++frames;
    }
    return frames;
  }

  // The order of these members matters. The engine is given a pointer to the builder and the
  // bundles are built on the engine; since members are destroyed in reverse, each outlives what
  // uses it.
  LineBuilder builder_;
  Engine engine_{EngineOptions{fs::path(ORVO_FIXTURES) / "bundles", {}}};
  ContentBundles bundles_{engine_};
};

TEST_F(ContentBundlesTest, InitializeIsDoneOnTheNextFrame) {
  auto operation = bundles_.Initialize();
  EXPECT_FALSE(operation->isDone());
  EXPECT_FALSE(bundles_.initialized());
  engine_.Tick(kStep);
  EXPECT_TRUE(operation->succeeded());
  EXPECT_TRUE(bundles_.initialized());
}

TEST_F(ContentBundlesTest, DownloadSizeIsTheBytesOfTheScenesFolder) {
  const struct {
    const char* scene;
    std::int64_t size;
  } cases[] = {{kForest, 1110}, {kCave, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    auto operation = bundles_.GetDownloadSize(c.scene);
    EXPECT_FALSE(operation->isDone());
    // One tick is enough, as the size comes from the files on disk: 10 + 100 + 1000 = 1110 bytes
    // for the forest.
    engine_.Tick(kStep);
    ASSERT_TRUE(operation->succeeded()) << operation->error();
    EXPECT_EQ(operation->downloadSize(), c.size);
  }
}

TEST_F(ContentBundlesTest, SceneOutsideTheBundlesIsAClearError) {
  // Declared before the table, because the operations are started while the table is being built.
  log::CaptureSink capture;
  // The error names the path where the scene was looked for, so the expected text is built from
  // the fixture folder instead of being written out.
  const std::string file = (fs::path(ORVO_FIXTURES) / "bundles/Bundles" / kHome).string();
  const struct {
    std::shared_ptr<BundleOperation> operation;
    std::string error;
  } cases[] = {
      {bundles_.GetDownloadSize(kHome),
       std::string("Cannot size the bundle of scene `") + kHome + "`: it is not in the content bundles (no file `" + file + "`)."},
      {bundles_.DownloadDependencies(kHome),
       std::string("Cannot download the bundle of scene `") + kHome + "`: it is not in the content bundles (no file `" + file + "`)."},
      {bundles_.LoadSceneAsync(kHome),
       std::string("Cannot load bundle scene `") + kHome + "`: it is not in the content bundles (no file `" + file + "`)."},
      {bundles_.LoadSceneAsync(kCave), std::string("Cannot load bundle scene `") + kCave + "`: its bundle is not downloaded."},
      {bundles_.UnloadSceneAsync(BundleSceneHandle{7}), "Cannot unload bundle scene 7: no such scene is loaded."},
  };
  // Even requests that cannot succeed stay pending until the tick, so a caller has time to attach
  // to the operation before it fails.
  for (const auto& c : cases) EXPECT_FALSE(c.operation->isDone());
  engine_.Tick(kStep);
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    EXPECT_EQ(c.operation->status(), BundleOperation::Status::Failed);
    EXPECT_EQ(c.operation->error(), c.error);
    expected.push_back(c.error);
  }
  // All five fail in the same tick, and the log must list them in the order they were requested,
  // which is the order of the table.
  EXPECT_EQ(capture.Texts(log::Level::Error), expected);
  EXPECT_EQ(engine_.scenes().sceneCount(), 0u);
}

TEST_F(ContentBundlesTest, DownloadProgressAdvancesWithUnscaledTimeToOne) {
  bundles_.SetDownloadSpeed(300);  // 30 bytes a frame of 0.1 s... of 1110 bytes: 37 frames
  engine_.SetTimeScale(0);         // a paused game still downloads
  auto operation = bundles_.DownloadDependencies(kForest);
  EXPECT_EQ(operation->downloadSize(), 1110);
  std::vector<float> seen;
  int frames = 0;
  // The bound of 100 frames only guards against a download that never ends; the count of 37 is
  // checked below.
  while (!operation->isDone() && frames < 100) {
    engine_.Tick(kStep);
    ++frames;
    seen.push_back(operation->progress());
  }
  EXPECT_EQ(frames, 37);
  ASSERT_TRUE(operation->succeeded());
  EXPECT_FLOAT_EQ(seen.front(), 30.0f / 1110.0f);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // After 36 frames 1080 of 1110 bytes are in, about 0.97. Progress must not read 1 before the
  // frame in which the operation is done.
  EXPECT_LT(seen[seen.size() - 2], 1.0f);
  EXPECT_EQ(seen.back(), 1.0f);
  EXPECT_TRUE(bundles_.IsDownloaded(kForest));
  EXPECT_FALSE(bundles_.IsDownloaded(kCave));
}

TEST_F(ContentBundlesTest, FailureIsReportedWithItsMessage) {
  const struct {
    const char* failing;
    const char* downloaded;
  } cases[] = {{kForest, kForest}, {ContentBundles::kAllScenes, kForest}};
  // The first row fails the scene by its own path, the second through `kAllScenes`; both must give
  // a message naming the scene that was being downloaded.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failing);
    log::CaptureSink capture;
    // Without this the failure set by the previous row would still be in force when the next
    // download starts.
    bundles_.ClearFailures();
    // At 100 bytes a second a frame brings 10 of the forest's 1110 bytes, so the download is well
    // under way, and far from done, when the failure is set after one tick.
    bundles_.SetDownloadSpeed(100);
    auto operation = bundles_.DownloadDependencies(c.downloaded);
    engine_.Tick(kStep);
    bundles_.SetFailure(c.failing, "the store is closed");
    TickUntilDone(*operation);
    const std::string message =
        std::string("Download of the bundle of scene `") + c.downloaded + "` failed: the store is closed";
    EXPECT_EQ(operation->status(), BundleOperation::Status::Failed);
    EXPECT_EQ(operation->error(), message);
    EXPECT_EQ(capture.Texts(log::Level::Error), std::vector<std::string>{message});
    EXPECT_FALSE(bundles_.IsDownloaded(c.downloaded));
  }
  // Once failures are cleared, a new request succeeds, so an earlier failure leaves no lasting
  // mark on the bundles.
  bundles_.ClearFailures();
  auto retry = bundles_.DownloadDependencies(kCave);
  TickUntilDone(*retry);
  EXPECT_TRUE(retry->succeeded());
}

TEST_F(ContentBundlesTest, LoadAndUnloadABundleSceneByHandle) {
  auto download = bundles_.DownloadDependencies(kForest);
  TickUntilDone(*download);
  ASSERT_TRUE(download->succeeded());

  auto load = bundles_.LoadSceneAsync(kForest);
  EXPECT_FALSE(load->isDone());
  engine_.Tick(kStep);
  ASSERT_TRUE(load->succeeded()) << load->error();
  const BundleSceneHandle handle = load->sceneHandle();
  ASSERT_TRUE(handle);
  engine::Scene* scene = bundles_.SceneOf(handle);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->path(), kForest);
  EXPECT_EQ(engine_.scenes().GetSceneByPath(kForest), scene);
  ASSERT_NE(scene->Find("Tree"), nullptr);
  // These handles test false once their object is destroyed, so they can still be asked after the
  // unload, when the raw `scene` pointer must no longer be used.
  const auto tree = engine::MakeHandle(*scene->Find("Tree"));
  const auto rock = engine::MakeHandle(*scene->Find("Rock"));

  auto unload = bundles_.UnloadSceneAsync(handle);
  EXPECT_FALSE(unload->isDone());
  // Unloading waits for the tick as well: until then the scene's objects are alive and may still
  // be used.
  EXPECT_TRUE(tree);
  engine_.Tick(kStep);
  ASSERT_TRUE(unload->succeeded()) << unload->error();
  EXPECT_FALSE(tree);
  EXPECT_FALSE(rock);
  EXPECT_EQ(engine_.scenes().GetSceneByPath(kForest), nullptr);
  // A handle whose scene was unloaded finds nothing, rather than a stale scene.
  EXPECT_EQ(bundles_.SceneOf(handle), nullptr);
}

}  // namespace
}  // namespace orvo::bundles
