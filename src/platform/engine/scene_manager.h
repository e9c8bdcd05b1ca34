#pragma once
// Loads and unloads scenes from content files. Requests return at once; the work happens in the
// engine's frame loop on a later tick, and the loaded/unloaded notifications fire from there.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/scene.h"

namespace orvo::engine {

class Engine;

enum class LoadSceneMode { Single, Additive };

// Fills a scene from its file. The content layer supplies the one the game uses; it throws on a
// malformed file with a message that names the file and the place.
class SceneBuilder {
 public:
  virtual ~SceneBuilder() = default;
  virtual void Build(Scene& scene, const std::filesystem::path& file) = 0;
};

// The progress of one load or unload request.
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  bool succeeded() const { return done_ && error_.empty(); }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  const std::string& error() const { return error_; }
  const std::string& scenePath() const { return scenePath_; }
  // The scene that was loaded (empty for unloads and failures).
  const Handle<Scene>& scene() const { return scene_; }
  // Runs at once when the operation is already done.
  void OnCompleted(std::function<void(const AsyncOperation&)> callback);

  explicit AsyncOperation(std::string scenePath) : scenePath_(std::move(scenePath)) {}

 private:
  friend class SceneManager;
  friend class Engine;  // completes the release of unused assets
  void Complete(std::string error);

  std::string scenePath_;
  bool done_ = false;
  std::string error_;
  Handle<Scene> scene_;
  std::vector<std::function<void(const AsyncOperation&)>> callbacks_;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void SetContentRoot(std::filesystem::path root) { contentRoot_ = std::move(root); }
  const std::filesystem::path& contentRoot() const { return contentRoot_; }
  void SetBuilder(SceneBuilder* builder) { builder_ = builder; }
  SceneBuilder* builder() const { return builder_; }

  // Starts loading a scene file by its content-relative path ("Assets/.../Name.scene"). Throws
  // std::invalid_argument for a path that is absolute, climbs out of the content folder or is not
  // a scene path. A missing or malformed file makes the operation fail on the tick that loads it,
  // with an error that names the path.
  // `fileRoot`, when given, is the folder the file is read from instead of the content root (a
  // downloaded bundle); the scene still takes `path` as its path.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& path,
                                                 LoadSceneMode mode = LoadSceneMode::Additive,
                                                 std::optional<std::filesystem::path> fileRoot = {});
  // Starts unloading the loaded scene with this path.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& path);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const Scene& scene);

  // A scene that exists only in memory, loaded at once (tests, generated content).
  Scene& CreateScene(std::string name);

  // Loaded scenes in engine order (load order). The keep-alive scene is not among them.
  std::vector<Scene*> loadedScenes() const;
  std::size_t sceneCount() const;
  Scene* GetSceneByPath(std::string_view path) const;
  Scene* GetSceneByName(std::string_view name) const;
  Scene* GetSceneAt(std::size_t index) const;

  // Objects marked to survive scene loads live in this scene for the rest of the run.
  Scene& keepAliveScene() { return *keepAlive_; }
  void DontDestroyOnLoad(GameObject& object);

  // Notifications, fired from the frame loop.
  Event<Scene&, LoadSceneMode> sceneLoaded;
  Event<const Scene&> sceneUnloaded;

  // True while a request has not been carried out yet.
  bool HasPendingWork() const { return !pending_.empty(); }

  // Called by the engine once per frame.
  void ProcessPending();
  // Destroys every scene at once (engine shutdown).
  void DestroyAll();

  // The name a scene path gives its scene: the file name without extension.
  static std::string SceneNameFromPath(std::string_view path);

 private:
  struct Request {
    enum class Kind { Load, Unload } kind;
    std::string path;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> operation;
    std::optional<std::filesystem::path> fileRoot;
  };

  void DoLoad(Request& request);
  void DoUnload(Request& request);
  void UnloadNow(Scene& scene);

  Engine& engine_;
  std::filesystem::path contentRoot_;
  SceneBuilder* builder_ = nullptr;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> keepAlive_;
  std::vector<Request> pending_;
};

}  // namespace orvo::engine
