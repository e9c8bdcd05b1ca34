#pragma once
// The progress of one request to the content bundles: set up, size, download, scene load or
// unload. The service completes it from the frame loop, never inside the call that made it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvo::bundles {

// Names a bundle scene loaded through ContentBundles; 0 is no scene.
struct BundleSceneHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(BundleSceneHandle, BundleSceneHandle) = default;
};

class BundleOperation {
 public:
  // The numbers the loading bar's progress event carries.
  enum class Status { InProgress = 0, Succeeded = 1, Failed = 2 };

  explicit BundleOperation(std::string scenePath) : scenePath_(std::move(scenePath)) {}

  bool isDone() const { return status_ != Status::InProgress; }
  Status status() const { return status_; }
  bool succeeded() const { return status_ == Status::Succeeded; }
  const std::string& error() const { return error_; }
  // 0..1; a download moves it frame by frame, everything else jumps to 1 when done.
  float progress() const { return progress_; }
  const std::string& scenePath() const { return scenePath_; }
  // Bytes of the scene's bundle (size and download requests).
  std::int64_t downloadSize() const { return downloadSize_; }
  // The loaded scene (load requests that succeeded).
  BundleSceneHandle sceneHandle() const { return sceneHandle_; }

  // Runs at once when the operation is already done.
  void OnCompleted(std::function<void(const BundleOperation&)> callback);

 private:
  friend class ContentBundles;
  void Succeed();
  void Fail(std::string error);
  void Finish();

  std::string scenePath_;
  Status status_ = Status::InProgress;
  std::string error_;
  float progress_ = 0;
  std::int64_t downloadSize_ = 0;
  BundleSceneHandle sceneHandle_;
  std::vector<std::function<void(const BundleOperation&)>> callbacks_;
};

}  // namespace orvo::bundles
