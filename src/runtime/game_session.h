#pragma once
// One running game: the content folder's records and scenes, the engine that plays them, the
// loader between the two, and the binding tables the game's context is built from. The runner, the acceptance tests and the benchmarks all start a game
// this way.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/assets.h"
#include "content/game.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "platform/audio/audio_system.h"
#include "platform/bundles/content_bundles.h"
#include "platform/engine/engine.h"
#include "online/online_services.h"
#include "platform/online/headless_services.h"
#include "platform/online/remote_config.h"
#include "runtime/register_bindings.h"

namespace orvo {

struct SessionOptions {
  std::filesystem::path contentRoot;
  // Where the game writes what it keeps between runs; empty keeps it in memory.
  std::filesystem::path dataFolder;
  // The remote switches of this run (the content's file and the runner's overrides).
  online::RemoteConfig remoteConfig;
  // How fast bundle downloads go, in bytes per second of unscaled time; 0 keeps the default.
  double bundleDownloadSpeed = 0;
  // Bundle scenes whose download fails ("*" for all of them).
  std::vector<std::string> failingBundles;
  // Where the game's sound goes: nowhere (headless) or the sound card (which falls back to nowhere,
  // with a warning, when the machine has none).
  audio::AudioOutput audioOutput = audio::AudioOutput::Null;
  // Where the play-through's analytics stream is written (JSON lines, see
  // online/json_lines_analytics.h); empty writes none.
  std::filesystem::path analyticsStream = {};
};

class GameSession {
 public:
  // Reads the content folder's game.json and its physics layer record ("Assets/Resources/Physics
  // Layers.asset", when there is one); throws content::LoadError when either is wrong, and
  // AnalyticsStreamError when the analytics stream cannot be written.
  explicit GameSession(SessionOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  const content::Game& game() const { return game_; }
  engine::Engine& engine() { return *engine_; }
  content::Assets& assets() { return *assets_; }
  content::SceneLoader& loader() { return *loader_; }
  bundles::ContentBundles& bundles() { return *bundles_; }
  audio::AudioSystem& audio() { return *audio_; }
  const online::RemoteConfig& remoteConfig() const { return options_.remoteConfig; }
  // The game state of the running game; null until its context has bound.
  std::shared_ptr<IGameStateService> gameState() const { return bindings_.gameState(); }
  // The stand-ins of the outside services this run talks to, with what each one recorded.
  online::HeadlessServices& outsideServices() { return outside_; }
  OnlineServices& onlineServices() { return online_; }

  // Starts loading the game's first scene (single mode); it opens on the next tick.
  std::shared_ptr<engine::AsyncOperation> Start();
  // Plays that many frames, or fewer when the game asks to quit.
  void RunFrames(std::int64_t frames, float step);

 private:
  SessionOptions options_;
  content::Game game_;
  // Declared so that records outlive the engine's objects that point at them.
  std::unique_ptr<content::TypeRegistry> registry_;
  std::unique_ptr<content::Assets> assets_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<content::SceneLoader> loader_;
  // Goes before the engine it mixes for; records decode their clips through it as they load.
  std::unique_ptr<audio::AudioSystem> audio_;
  // Goes before the engine it hooks into.
  std::unique_ptr<bundles::ContentBundles> bundles_;
  // What the game's context binds; installed for the whole run.
  GameBindingTables bindings_;
  // The outside services and the analytics stream of the run; installed for the whole run.
  online::HeadlessServices outside_;
  OnlineServices online_;
};

}  // namespace orvo
