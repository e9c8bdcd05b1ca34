/*
 * Serves bundle scenes from a local folder through operations that finish later. Set-up, size,
 * download and refused requests wait in one list, which Step works through in the engine's late
 * update; scene loads and unloads go to the engine's scene manager and settle in its callbacks. A
 * scene must be downloaded before it is loaded, and its load gives the handle that SceneOf and the
 * unload look up. Set-up only raises a flag, which the other requests do not check.
 */
#include "platform/bundles/content_bundles.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/content_path.h"
#include "platform/log/log.h"

namespace orvo::bundles {

namespace fs = std::filesystem;

ContentBundles::ContentBundles(engine::Engine& engine)
    : engine_(engine), root_(engine.options().contentRoot / "Bundles") {
  hook_ = engine_.AddFrameHook(engine::FramePhase::LateUpdate, [this](const engine::Time& time) { Step(time); });
}

ContentBundles::~ContentBundles() {
  // The hook captures this object, so it has to go before the members it uses do.
  engine_.RemoveFrameHook(hook_);
  // Another service installed in the meantime stays current.
  if (Current() == this) Install(nullptr);
}

namespace {
ContentBundles* current = nullptr;
}  // namespace

ContentBundles* ContentBundles::Current() { return current; }

void ContentBundles::Install(ContentBundles* bundles) { current = bundles; }

std::shared_ptr<BundleOperation> ContentBundles::Initialize() {
  auto operation = std::make_shared<BundleOperation>("");
  requests_.push_back({Request::Kind::Initialize, operation, engine_.time().frameCount});
  return operation;
}

std::optional<std::string> ContentBundles::Problem(const std::string& scenePath) const {
  // The path's form is checked before it is joined to the root, so a refused path is never looked
  // up on disk.
  if (auto problem = engine::ScenePathProblem(scenePath)) return "the path is refused: " + *problem + ".";
  std::error_code ec;
  const fs::path file = root_ / scenePath;
  if (!fs::is_regular_file(file, ec)) return "it is not in the content bundles (no file `" + file.string() + "`).";
  return std::nullopt;
}

bool ContentBundles::Contains(const std::string& scenePath) const { return !Problem(scenePath); }

std::shared_ptr<BundleOperation> ContentBundles::Failed(const std::string& scenePath, const std::string& error) {
  log::Error(error);
  auto operation = std::make_shared<BundleOperation>(scenePath);
  // The message is stored now while the status stays in progress; Step turns it into a failure on
  // a later frame, which leaves the caller time to add a callback.
  operation->error_ = error;
  requests_.push_back({Request::Kind::Fail, operation, engine_.time().frameCount});
  return operation;
}

std::int64_t ContentBundles::BundleSize(const std::string& scenePath) const {
  std::int64_t total = 0;
  std::error_code ec;
  // The scene file's whole folder counts, subfolders included: for Assets/A/B.scene that is
  // everything under Assets/A. A folder that cannot be opened gives 0.
  const fs::path folder = (root_ / scenePath).parent_path();
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) total += static_cast<std::int64_t>(it->file_size(ec));
  }
  return total;
}

std::shared_ptr<BundleOperation> ContentBundles::GetDownloadSize(const std::string& scenePath) {
  if (auto problem = Problem(scenePath))
    return Failed(scenePath, "Cannot size the bundle of scene `" + scenePath + "`: " + *problem);
  auto operation = std::make_shared<BundleOperation>(scenePath);
  requests_.push_back({Request::Kind::Size, operation, engine_.time().frameCount});
  return operation;
}

std::shared_ptr<BundleOperation> ContentBundles::DownloadDependencies(const std::string& scenePath) {
  if (auto problem = Problem(scenePath))
    return Failed(scenePath, "Cannot download the bundle of scene `" + scenePath + "`: " + *problem);
  auto operation = std::make_shared<BundleOperation>(scenePath);
  // Measured once, so the goal stays fixed while the download runs.
  operation->downloadSize_ = BundleSize(scenePath);
  requests_.push_back({Request::Kind::Download, operation, engine_.time().frameCount});
  return operation;
}

std::shared_ptr<BundleOperation> ContentBundles::LoadSceneAsync(const std::string& scenePath,
                                                                engine::LoadSceneMode mode) {
  if (auto problem = Problem(scenePath))
    return Failed(scenePath, "Cannot load bundle scene `" + scenePath + "`: " + *problem);
  if (!IsDownloaded(scenePath))
    return Failed(scenePath, "Cannot load bundle scene `" + scenePath + "`: its bundle is not downloaded.");
  auto operation = std::make_shared<BundleOperation>(scenePath);
  auto load = engine_.scenes().LoadSceneAsync(scenePath, mode, root_);
  // The load can finish after this service is gone, so the weak token is tested before any member
  // is touched. The operation is held by value and gets its answer either way.
  load->OnCompleted([this, alive = std::weak_ptr<int>(alive_), operation](const engine::AsyncOperation& done) {
    if (!done.succeeded()) return operation->Fail(done.error());
    if (alive.expired()) return operation->Fail("the content bundles were shut down.");
    // Counted up before use, so the first handle is 1 and 0 stays free to mean no scene. The
    // handle and its entry are in place before Succeed, as callbacks may pass the handle straight
    // to SceneOf.
    operation->sceneHandle_ = BundleSceneHandle{++lastHandle_};
    loaded_.emplace(lastHandle_, done.scene());
    operation->Succeed();
  });
  return operation;
}

engine::Scene* ContentBundles::SceneOf(BundleSceneHandle handle) const {
  const auto it = loaded_.find(handle.id);
  return it == loaded_.end() ? nullptr : it->second.Get();
}

std::shared_ptr<BundleOperation> ContentBundles::UnloadSceneAsync(BundleSceneHandle handle) {
  engine::Scene* scene = SceneOf(handle);
  if (!scene)
    return Failed("", "Cannot unload bundle scene " + std::to_string(handle.id) + ": no such scene is loaded.");
  auto operation = std::make_shared<BundleOperation>(scene->path());
  // Forgotten before the unload ends: from here on the handle names nothing, and a second unload
  // with it is refused. The bundle still counts as downloaded, so the scene can be loaded again
  // without a new download.
  loaded_.erase(handle.id);
  engine_.scenes().UnloadSceneAsync(*scene)->OnCompleted([operation](const engine::AsyncOperation& done) {
    if (!done.succeeded()) return operation->Fail(done.error());
    operation->Succeed();
  });
  return operation;
}

void ContentBundles::SetDownloadSpeed(double bytesPerSecond) {
  // Written as a negated comparison so that NaN is refused along with zero and negative speeds.
  if (!(bytesPerSecond > 0)) throw std::invalid_argument("A bundle download speed must be more than 0 bytes per second");
  bytesPerSecond_ = bytesPerSecond;
}

void ContentBundles::SetFailure(const std::string& scenePath, std::string message) {
  failures_[scenePath] = std::move(message);
}

const std::string* ContentBundles::FailureFor(const std::string& scenePath) const {
  auto it = failures_.find(scenePath);
  // A failure set for the scene itself wins over the one for all scenes.
  if (it == failures_.end()) it = failures_.find(kAllScenes);
  return it == failures_.end() ? nullptr : &it->second;
}

bool ContentBundles::StepDownload(Request& request, const engine::Time& time) {
  BundleOperation& operation = *request.operation;
  // Looked up on each step and before anything else, so a set failure also hits a bundle that was
  // downloaded earlier.
  if (const std::string* failure = FailureFor(operation.scenePath())) {
    const std::string message = "Download of the bundle of scene `" + operation.scenePath() + "` failed: " + *failure;
    log::Error(message);
    operation.Fail(message);
    return true;
  }
  const auto size = static_cast<double>(operation.downloadSize());
  // A bundle that is already here starts at its full size and so finishes in this step.
  if (IsDownloaded(operation.scenePath())) request.downloadedBytes = size;
  request.downloadedBytes += bytesPerSecond_ * time.unscaledDeltaTime;
  // At the default speed a frame of 0.02 seconds adds about 1 MiB, so a 4 MiB bundle stands near
  // 0.25 after one step. An empty bundle skips this branch, which also keeps the division away
  // from zero.
  if (request.downloadedBytes < size) {
    operation.progress_ = static_cast<float>(request.downloadedBytes / size);
    return false;
  }
  // Marked before Succeed, so that a completion callback can load the scene at once.
  downloaded_.insert(operation.scenePath());
  operation.Succeed();
  return true;
}

void ContentBundles::Step(const engine::Time& time) {
  // Callbacks may make new requests; they join the list and wait for the next frame.
  auto requests = std::move(requests_);
  requests_.clear();
  std::vector<Request> waiting;
  for (Request& request : requests) {
    // A request made in frame 10 before this hook ran is held over here and worked on in frame 11.
    if (request.frame >= time.frameCount) {
      waiting.push_back(std::move(request));
      continue;
    }
    bool done = true;
    switch (request.kind) {
      case Request::Kind::Initialize:
        initialized_ = true;
        request.operation->Succeed();
        break;
      case Request::Kind::Size:
        // What is still to fetch: nothing once the bundle is here, as a bundle cache answers.
        request.operation->downloadSize_ =
            IsDownloaded(request.operation->scenePath()) ? 0 : BundleSize(request.operation->scenePath());
        request.operation->Succeed();
        break;
      case Request::Kind::Download:
        done = StepDownload(request, time);
        break;
      case Request::Kind::Fail:
        request.operation->Fail(request.operation->error_);
        break;
    }
    if (!done) waiting.push_back(std::move(request));
  }
  // Unfinished requests keep their order and stay ahead of those that callbacks added during this
  // step.
  waiting.insert(waiting.end(), std::make_move_iterator(requests_.begin()), std::make_move_iterator(requests_.end()));
  requests_ = std::move(waiting);
}

}  // namespace orvo::bundles
