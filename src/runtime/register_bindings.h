#pragma once
// The game's binding tables, in one place and in binding order: its services, its view -> mediator
// pairs and its commands, then the game's own bindings. The game session installs them for its run,
// and every context started during it binds these rows.
#include <memory>

#include "framework/binding_tables.h"

namespace orvo {

namespace engine {
class Application;
}  // namespace engine

class ICloudGamesService;
class IGameStateService;

class GameBindingTables final : public BindingTables {
 public:
  void MapServices(FrameworkContext& context, const GameSettings& settings) const override;
  void MapMediators(mediation::MediationBinder& mediators) const override;
  void MapCommands(mediation::CommandBinder& commands) const override;
  void MapGameBindings(FrameworkContext& context) const override;

  // The game state of the latest context's run; null before one binds.
  std::shared_ptr<IGameStateService> gameState() const { return gameState_.lock(); }

 private:
  mutable std::weak_ptr<IGameStateService> gameState_;
};

// The cloud-games service for the platform the game runs on, already initialised. Throws
// FrameworkException for a platform that has none while the settings enable cloud games.
std::shared_ptr<ICloudGamesService> GetCloudGamesService(const engine::Application& application,
                                                         const GameSettings& settings);

}  // namespace orvo
