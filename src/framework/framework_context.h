#pragma once
// The composition root of the game: creates the shared services as singletons, binds view classes
// to their mediators and keys to their commands. A game derives its own context to add its
// bindings after these.
#include <memory>

#include "platform/mediation/context.h"
#include "platform/mediation/view.h"

namespace orvo {

class GameSettings;
class ICloudGamesService;

// How a context starts. Ours always maps and launches in Start(); the flag is kept for whoever
// asks.
enum class ContextStartupFlags { Automatic = 0, ManualMapping = 1, ManualLaunch = 2 };

class FrameworkContext : public mediation::Context {
 public:
  explicit FrameworkContext(mediation::View& view);
  FrameworkContext(mediation::View& view, ContextStartupFlags flags);
  ~FrameworkContext() override;

  ContextStartupFlags startupFlags() const { return flags_; }

  // The cloud-games service for the platform the game runs on, already initialised. Throws
  // FrameworkException for a platform that has none while cloud games are enabled.
  std::shared_ptr<ICloudGamesService> GetCloudGamesService();

 protected:
  // The standard core components, with the event-command binder as the command binder so that
  // dispatched keys start their commands; also the engine facilities services are built from.
  void AddCoreComponents() override;
  // Services, then mediators, then commands.
  void MapBindings() override;

 private:
  void MapServices(const GameSettings& settings);
  void MapMediators();
  void MapCommands();

  bool installedGlobalSettings_ = false;

  ContextStartupFlags flags_;
};

// The game's own context: everything above, then the bindings of this game.
class Part1FrameworkContext : public FrameworkContext {
 public:
  using FrameworkContext::FrameworkContext;

 protected:
  void MapBindings() override;
};

}  // namespace orvo
