/*
 * Drives a real `Engine` over scene files in a temporary folder and checks when loads and unloads
 * take effect. A request returns a pending operation, and the next `Tick` carries it out, so the
 * tests check state before and after a tick. Builders turn a file into objects, whose `Recorder`
 * components write their callbacks to a journal shared with the loaded and unloaded listeners.
 * Comparing that journal as a whole proves the order of callbacks as well as their presence.
 */
#include "platform/engine/scene_manager.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/load_scene_on_start.h"
#include "platform/log/log.h"
#include "support/temp_folder.h"
#include "test_components.h"

namespace orvo::engine {
namespace {

namespace fs = std::filesystem;
using test_support::Journal;
using test_support::Recorder;

// A builder for a throw-away format: each line of the file names a root object that gets a
// Recorder; a line "!" is a syntax error.
class LineBuilder : public SceneBuilder {
 public:
  explicit LineBuilder(Journal& j) : j_(j) {}
  void Build(Scene& scene, const fs::path& file) override {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
      // Earlier lines have already created their objects when this throws: `Bad.scene` fails on
      // its second line with `X` in the scene.
      if (line == "!") throw std::runtime_error(file.filename().string() + ": line is malformed");
      GameObject& o = scene.CreateObject(line);
      // The label joins scene and object, so line `A1` of scene `A` is journaled as `A/A1.Awake`,
      // `A/A1.Start` and so on.
      o.AddComponent<Recorder>(j_, scene.name() + "/" + line);
    }
  }

 private:
  Journal& j_;
};

// Gives every scene one object that loads the very scene it is in.
class SelfLoadingBuilder : public SceneBuilder {
 public:
  void Build(Scene& scene, const fs::path&) override {
    // Taking the path from the scene itself makes this a self-load whichever file is requested.
    scene.CreateObject("Loader").AddComponent<LoadSceneOnStart>().scenePath = scene.path();
  }
};

// Gives each test a fresh engine whose content root holds two good scenes and one that fails to
// build. The builder and journal belong to the fixture; the engine gets a pointer to the builder
// and listeners that write to the journal.
class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() {
    fs::create_directories(root_ / "Assets/Scenes");
    Write("Assets/Scenes/A.scene", "A1\nA2\n");
    Write("Assets/Scenes/B.scene", "B1\n");
    Write("Assets/Scenes/Bad.scene", "X\n!\n");
    engine_ = std::make_unique<Engine>(EngineOptions{root_, {}});
    engine_->scenes().SetBuilder(&builder_);
    engine_->scenes().sceneLoaded.Add([this](Scene& s, LoadSceneMode) { j_.push_back("loaded " + s.name()); });
    engine_->scenes().sceneUnloaded.Add([this](const Scene& s) { j_.push_back("unloaded " + s.name()); });
  }
  // The engine goes first, while the journal its listeners write to, the builder and the folder
  // still exist.
  ~SceneManagerTest() override { engine_.reset(); }
  // The stream is a temporary, so it is closed, and the text flushed, before the call returns. It
  // creates no folders; the constructor makes `Assets/Scenes` beforehand.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
  SceneManager& scenes() { return engine_->scenes(); }
  std::vector<std::string> LoadedNames() {
    std::vector<std::string> out;
    for (Scene* s : scenes().loadedScenes()) out.push_back(s->name());
    return out;
  }

  // Declaration order matters here: `root_` is initialised from `folder_`, and `builder_` binds to
  // `j_`.
  const orvo::test::TempFolder folder_{"orvo-scenes"};
  const fs::path root_ = folder_.path();
  Journal j_;
  LineBuilder builder_{j_};
  std::unique_ptr<Engine> engine_;
};

TEST_F(SceneManagerTest, AdditiveLoadReturnsAtOnceAndFinishesOnTheNextTick) {
  // No mode is given, and the load is additive: scene B, requested the same way further down,
  // joins A instead of replacing it.
  auto op = scenes().LoadSceneAsync("Assets/Scenes/A.scene");
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(scenes().sceneCount(), 0u);
  EXPECT_TRUE(j_.empty());
  bool completed = false;
  op->OnCompleted([&](const AsyncOperation& o) {
    completed = true;
    EXPECT_TRUE(o.succeeded());
  });

  engine_->Tick(0.1f);
  ASSERT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  // Objects are awake before the loaded notification; Start comes in the same frame's update step.
  EXPECT_EQ(j_, (Journal{"A/A1.Awake", "A/A1.OnEnable", "A/A2.Awake", "A/A2.OnEnable", "loaded A", "A/A1.Start",
                         "A/A2.Start", "A/A1.Update", "A/A2.Update"}));
  Scene* a = scenes().GetSceneByPath("Assets/Scenes/A.scene");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "A");
  EXPECT_TRUE(a->isLoaded());
  EXPECT_EQ(op->scene().Get(), a);

  scenes().LoadSceneAsync("Assets/Scenes/B.scene");
  engine_->Tick(0.1f);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(SceneManagerTest, UnloadDestroysObjectsThenNotifies) {
  scenes().LoadSceneAsync("Assets/Scenes/A.scene");
  engine_->Tick(0.1f);
  // Handles can still be queried after their target is destroyed, where the raw pointers from
  // `Find` and `GetSceneByName` would dangle.
  Handle<GameObject> a1(scenes().GetSceneByName("A")->Find("A1"));
  Handle<Scene> sceneHandle(scenes().GetSceneByName("A"));
  // Drops the entries of the load, so the comparison below covers the unload alone.
  j_.clear();

  auto op = scenes().UnloadSceneAsync("Assets/Scenes/A.scene");
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(a1.IsAlive());
  engine_->Tick(0.1f);
  EXPECT_TRUE(op->succeeded());
  // Each object is disabled and destroyed before the next one is touched, and the notification
  // comes last.
  EXPECT_EQ(j_, (Journal{"A/A1.OnDisable", "A/A1.OnDestroy", "A/A2.OnDisable", "A/A2.OnDestroy", "unloaded A"}));
  EXPECT_TRUE(a1.IsStale());
  EXPECT_TRUE(sceneHandle.IsStale());
  EXPECT_EQ(scenes().sceneCount(), 0u);
}

TEST_F(SceneManagerTest, SingleModeReplacesEverythingButKeptObjects) {
  scenes().LoadSceneAsync("Assets/Scenes/A.scene");
  engine_->Tick(0.1f);
  GameObject& kept = *scenes().GetSceneByName("A")->Find("A2");
  // This has to come before the Single load, which would otherwise destroy A2 along with scene A.
  scenes().DontDestroyOnLoad(kept);
  Handle<GameObject> keptHandle(&kept);
  j_.clear();

  scenes().LoadSceneAsync("Assets/Scenes/B.scene", LoadSceneMode::Single);
  engine_->Tick(0.1f);
  // The scene that holds kept objects is not listed among the loaded ones, so B stands alone.
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"B"}));
  EXPECT_TRUE(keptHandle.IsAlive());
  EXPECT_EQ(keptHandle->scene(), &scenes().keepAliveScene());
  // Being first in the cleared journal, this entry shows that the old scene starts going down
  // before B1 wakes.
  EXPECT_EQ(j_.front(), "A/A1.OnDisable");
  EXPECT_NE(std::find(j_.begin(), j_.end(), "unloaded A"), j_.end());
  EXPECT_NE(std::find(j_.begin(), j_.end(), "A/A2.Update"), j_.end()) << "the kept object goes on updating";
}

TEST_F(SceneManagerTest, MissingOrMalformedFileFailsTheOperationAndNamesThePath) {
  log::CaptureSink capture;
  auto missing = scenes().LoadSceneAsync("Assets/Scenes/Nope.scene");
  auto bad = scenes().LoadSceneAsync("Assets/Scenes/Bad.scene");
  // One tick handles both requests, so the first failure must not keep the second from being
  // tried.
  engine_->Tick(0.1f);
  ASSERT_TRUE(missing->isDone());
  EXPECT_FALSE(missing->succeeded());
  EXPECT_NE(missing->error().find("Scene `Assets/Scenes/Nope.scene` could not be loaded"), std::string::npos);
  EXPECT_FALSE(bad->succeeded());
  EXPECT_NE(bad->error().find("Bad.scene: line is malformed"), std::string::npos);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "Scene `Assets/Scenes/Bad.scene` could not be loaded"));
  EXPECT_EQ(scenes().sceneCount(), 0u);
  // A half-built scene is dropped without running any of its components.
  EXPECT_TRUE(j_.empty());
  // The engine goes on.
  scenes().LoadSceneAsync("Assets/Scenes/B.scene");
  engine_->Tick(0.1f);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"B"}));
}

TEST_F(SceneManagerTest, UnloadingASceneThatIsNotLoadedFails) {
  log::CaptureSink capture;
  auto op = scenes().UnloadSceneAsync("Assets/Scenes/A.scene");
  engine_->Tick(0.1f);
  EXPECT_FALSE(op->succeeded());
  EXPECT_TRUE(capture.Contains(log::Level::Error, "Scene `Assets/Scenes/A.scene` cannot be unloaded: it is not loaded."));
}

TEST_F(SceneManagerTest, RefusesPathsOutsideTheContentFolder) {
  // The entries break different rules, among them an absolute path, a climb through `..`, a wrong
  // extension, a missing `Assets/` prefix, backslashes, a doubled slash, a drive letter and a file
  // name that is nothing but the extension.
  const char* refused[] = {"/etc/passwd.scene", "Assets/../../x.scene", "Assets/Scenes/A.txt", "Scenes/A.scene",
                           "Assets\\Scenes\\A.scene", "", "Assets//A.scene", "C:/Assets/A.scene", "Assets/.scene"};
  for (const char* path : refused) {
    // A bad path throws at the call itself, unlike a missing file, which fails its operation
    // during the tick.
    EXPECT_THROW(scenes().LoadSceneAsync(path), std::invalid_argument) << path;
    EXPECT_THROW(scenes().UnloadSceneAsync(path), std::invalid_argument) << path;
  }
  EXPECT_FALSE(scenes().HasPendingWork());
}

TEST_F(SceneManagerTest, RequestsMadeWhileLoadingWaitForTheNextTick) {
  // This listener runs inside the tick that loads A. Were its request served in that same tick, B
  // would already be in the first list below.
  scenes().sceneLoaded.Add([this](Scene& s, LoadSceneMode) {
    if (s.name() == "A") scenes().LoadSceneAsync("Assets/Scenes/B.scene");
  });
  scenes().LoadSceneAsync("Assets/Scenes/A.scene");
  engine_->Tick(0.1f);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A"}));
  engine_->Tick(0.1f);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(SceneManagerTest, ASceneThatLoadsItselfIsRefusedInsteadOfCopiedEveryFrame) {
  SelfLoadingBuilder builder;
  scenes().SetBuilder(&builder);
  log::CaptureSink log;
  for (LoadSceneMode mode : {LoadSceneMode::Additive, LoadSceneMode::Single}) {
    scenes().LoadSceneAsync("Assets/Scenes/A.scene", mode);
    // The first tick loads the scene and starts its `Loader`; the further ones would bring in
    // another copy if the request had been accepted.
    for (int i = 0; i < 4; ++i) engine_->Tick(0.02f);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A"}));
  }
  // Two errors, one per mode: the Single round replaces the scene, and the new `Loader` is refused
  // once more.
  EXPECT_EQ(log.Texts(log::Level::Error),
            (std::vector<std::string>(2, "`Loader` cannot load its own scene `Assets/Scenes/A.scene`")));
}

}  // namespace
}  // namespace orvo::engine
