#pragma once
// The downloadable content bundles of the game, kept in the content folder's Bundles/ tree: a
// bundle scene "Assets/…/Name.scene" lives at Bundles/Assets/…/Name.scene, and its bundle is
// every file under that scene's folder. Nothing is fetched from anywhere: a "download" counts
// the bundle's bytes through at a set speed of unscaled time, so runs stay reproducible.
//
// Every request returns at once and is completed from an engine frame hook on a later frame.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/bundles/bundle_operation.h"
#include "platform/engine/engine.h"

namespace orvo::bundles {

class ContentBundles {
 public:
  static constexpr double kDefaultBytesPerSecond = 50.0 * 1024 * 1024;
  // SetFailure's name for every scene.
  static constexpr const char* kAllScenes = "*";

  // The bundles are read from <the engine's content root>/Bundles. The service must go before the
  // engine.
  explicit ContentBundles(engine::Engine& engine);
  ~ContentBundles();
  ContentBundles(const ContentBundles&) = delete;
  ContentBundles& operator=(const ContentBundles&) = delete;

  std::shared_ptr<BundleOperation> Initialize();
  bool initialized() const { return initialized_; }

  // True when the scene has a bundle in Bundles/.
  bool Contains(const std::string& scenePath) const;
  bool IsDownloaded(const std::string& scenePath) const { return downloaded_.contains(scenePath); }

  // The bytes still to download: the bundle's size, 0 once it was downloaded.
  std::shared_ptr<BundleOperation> GetDownloadSize(const std::string& scenePath);
  std::shared_ptr<BundleOperation> DownloadDependencies(const std::string& scenePath);
  // Loads a downloaded bundle scene through the engine's scene manager; the scene keeps
  // `scenePath` as its path.
  std::shared_ptr<BundleOperation> LoadSceneAsync(const std::string& scenePath,
                                                  engine::LoadSceneMode mode = engine::LoadSceneMode::Additive);
  std::shared_ptr<BundleOperation> UnloadSceneAsync(BundleSceneHandle handle);

  // The scene a handle names while it is loaded, or null.
  engine::Scene* SceneOf(BundleSceneHandle handle) const;

  // Bytes per second of unscaled time; more than 0.
  void SetDownloadSpeed(double bytesPerSecond);
  double downloadSpeed() const { return bytesPerSecond_; }
  // Downloads of this scene (or of kAllScenes) fail with `message` until cleared; a download under
  // way fails on its next frame.
  void SetFailure(const std::string& scenePath, std::string message);
  void ClearFailures() { failures_.clear(); }

  const std::filesystem::path& root() const { return root_; }

  // The bundles of the running game, as the platform's bundle system is one per process; null
  // when no game runs. The game session installs its own and removes it when it ends.
  static ContentBundles* Current();
  static void Install(ContentBundles* bundles);

 private:
  struct Request {
    enum class Kind { Initialize, Size, Download, Fail } kind;
    std::shared_ptr<BundleOperation> operation;
    std::int64_t frame;  // the frame that made it; it is worked on from the next one
    double downloadedBytes = 0;
  };

  void Step(const engine::Time& time);
  bool StepDownload(Request& request, const engine::Time& time);
  // Why the scene cannot be served from the bundles, or nothing.
  std::optional<std::string> Problem(const std::string& scenePath) const;
  std::shared_ptr<BundleOperation> Failed(const std::string& scenePath, const std::string& error);
  std::int64_t BundleSize(const std::string& scenePath) const;
  const std::string* FailureFor(const std::string& scenePath) const;

  engine::Engine& engine_;
  std::filesystem::path root_;
  engine::SubscriptionId hook_ = 0;
  bool initialized_ = false;
  double bytesPerSecond_ = kDefaultBytesPerSecond;
  std::map<std::string, std::string> failures_;
  std::set<std::string> downloaded_;
  std::vector<Request> requests_;
  std::map<std::uint64_t, engine::Handle<engine::Scene>> loaded_;
  std::uint64_t lastHandle_ = 0;
  // Scene-manager callbacks hold it weakly, so they do nothing once the service is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace orvo::bundles
