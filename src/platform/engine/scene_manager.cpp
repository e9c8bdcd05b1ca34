/*
 * Queues requests to load and unload scenes and carries them out in order when ProcessPending
 * runs. A load checks the file, has the builder fill a new scene, lists it, activates its roots,
 * fires sceneLoaded and completes the operation; an unload tears the roots down, fires
 * sceneUnloaded and drops the scene. A request that cannot be met is logged and completes with
 * that message. The keep-alive scene stays outside the list, so these requests don't reach it.
 */
#include "platform/engine/scene_manager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/content_path.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace orvo::engine {

void AsyncOperation::OnCompleted(std::function<void(const AsyncOperation&)> callback) {
  if (done_) {
    callback(*this);
  } else {
    callbacks_.push_back(std::move(callback));
  }
}

// The result is stored before the callbacks run, so each sees isDone() and the error, and a
// callback that registers another has it run at once. An empty error means success.
void AsyncOperation::Complete(std::string error) {
  done_ = true;
  error_ = std::move(error);
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& callback : callbacks) callback(*this);
}

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), keepAlive_(std::make_unique<Scene>(engine, "DontDestroyOnLoad", "")) {
  keepAlive_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

std::string SceneManager::SceneNameFromPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = file.rfind('.');
  // "Assets/Game/Room.scene" gives "Room" and "Room.v2.scene" gives "Room.v2"; a leading dot
  // starts no extension, so ".scene" stays whole.
  if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
  return std::string(file);
}

namespace {
void CheckScenePath(const std::string& path) {
  if (auto problem = ScenePathProblem(path))
    throw std::invalid_argument("Scene path `" + path + "` is refused: " + *problem + ".");
}
}  // namespace

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& path, LoadSceneMode mode,
                                                             std::optional<std::filesystem::path> fileRoot) {
  // Throws before anything is queued, so a refused path leaves no operation behind.
  CheckScenePath(path);
  auto operation = std::make_shared<AsyncOperation>(path);
  pending_.push_back({Request::Kind::Load, path, mode, operation, std::move(fileRoot)});
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& path) {
  CheckScenePath(path);
  auto operation = std::make_shared<AsyncOperation>(path);
  // The mode only fills the field; DoUnload doesn't read it.
  pending_.push_back({Request::Kind::Unload, path, LoadSceneMode::Additive, operation, std::nullopt});
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const Scene& scene) {
  return UnloadSceneAsync(scene.path());
}

Scene& SceneManager::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(engine_, std::move(name), ""));
  scenes_.back()->loaded_ = true;
  return *scenes_.back();
}

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_)
    if (s->loaded_ && !s->unloading_) out.push_back(s.get());
  return out;
}

std::size_t SceneManager::sceneCount() const { return loadedScenes().size(); }

Scene* SceneManager::GetSceneByPath(std::string_view path) const {
  for (Scene* s : loadedScenes())
    if (s->path() == path) return s;
  return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (Scene* s : loadedScenes())
    if (s->name() == name) return s;
  return nullptr;
}

Scene* SceneManager::GetSceneAt(std::size_t index) const {
  const auto scenes = loadedScenes();
  return index < scenes.size() ? scenes[index] : nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  if (object.parent())
    throw std::invalid_argument("Only a root object can survive scene loads; `" + object.Path() + "` has a parent.");
  if (object.scene() == keepAlive_.get()) return;
  keepAlive_->Adopt(object.scene()->Detach(object));
}

void SceneManager::ProcessPending() {
  // Requests made by callbacks or handlers during this pass land in the emptied queue and wait for
  // the next call.
  auto requests = std::move(pending_);
  pending_.clear();
  for (Request& request : requests) {
    if (request.kind == Request::Kind::Load) {
      DoLoad(request);
    } else {
      DoUnload(request);
    }
  }
}

void SceneManager::DoLoad(Request& request) {
  auto fail = [&](const std::string& why) {
    const std::string message = "Scene `" + request.path + "` could not be loaded: " + why;
    log::Error(message);
    request.operation->Complete(message);
  };
  // The old scenes go before the new file is checked, so a failed Single load leaves them
  // unloaded.
  if (request.mode == LoadSceneMode::Single)
    for (Scene* scene : loadedScenes()) UnloadNow(*scene);

  const std::filesystem::path file = request.fileRoot.value_or(contentRoot_) / request.path;
  // Bundles live inside the content folder too, so every scene file must stay within it.
  if (auto problem = OutsideContentProblem(contentRoot_, file))
    return fail("the scene path `" + request.path + "` is refused: " + *problem + ".");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return fail("the file `" + file.string() + "` does not exist.");
  if (!builder_) return fail("no scene builder is installed.");

  auto scene = std::make_unique<Scene>(engine_, SceneNameFromPath(request.path), request.path);
  try {
    // The batch ends with this block, before the scene is marked loaded; if Build throws, the
    // half-filled scene is destroyed when DoLoad returns.
    Engine::BuildBatch batch(engine_);
    builder_->Build(*scene, file);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  Scene& ref = *scene;
  scenes_.push_back(std::move(scene));
  ref.loaded_ = true;
  // By index, because code run on activation may add roots; the size is read again each turn, so
  // those are reached too.
  for (std::size_t i = 0; i < ref.roots_.size(); ++i) engine_.Activate(*ref.roots_[i]);
  request.operation->scene_ = MakeHandle(ref);
  sceneLoaded(ref, request.mode);
  request.operation->Complete("");
}

void SceneManager::DoUnload(Request& request) {
  Scene* scene = nullptr;
  // Looked up now, not when requested, so an unload queued right after the load of the same path
  // finds that scene.
  for (Scene* s : loadedScenes())
    if (s->path() == request.path) {
      scene = s;
      break;
    }
  if (!scene) {
    const std::string message = "Scene `" + request.path + "` cannot be unloaded: it is not loaded.";
    log::Error(message);
    request.operation->Complete(message);
    return;
  }
  UnloadNow(*scene);
  request.operation->Complete("");
}

void SceneManager::UnloadNow(Scene& scene) {
  // Hides the scene from loadedScenes and the lookups while its objects are destroyed.
  scene.unloading_ = true;
  for (std::size_t i = 0; i < scene.roots_.size(); ++i) scene.roots_[i]->DestroyTree();
  for (auto& root : scene.roots_) root->ReleaseTree();
  scene.roots_.clear();
  scene.loaded_ = false;
  // Fired while the Scene object still exists, so handlers can read its name and path; its roots
  // are already gone.
  sceneUnloaded(scene);
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it != scenes_.end()) scenes_.erase(it);
}

void SceneManager::DestroyAll() {
  pending_.clear();
  auto destroy = [](Scene& scene) {
    scene.unloading_ = true;
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) scene.roots_[i]->DestroyTree();
    for (auto& root : scene.roots_) root->ReleaseTree();
    scene.roots_.clear();
    scene.loaded_ = false;
  };
  // Newest scene first, the keep-alive scene last; sceneUnloaded isn't fired here.
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) destroy(**it);
  destroy(*keepAlive_);
  scenes_.clear();
}

}  // namespace orvo::engine
