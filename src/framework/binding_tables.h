#pragma once
// The game's binding tables: which service, mediator and command goes in which row, in binding
// order. The framework's context runs them in its binding step; the tables themselves belong to
// the game at the top of the build (runtime/register_bindings.h), which installs them for a run
// before the first scene loads, so the framework binds the game without depending on it.
namespace orvo {

namespace mediation {
class CommandBinder;
class MediationBinder;
}  // namespace mediation

class FrameworkContext;
class GameSettings;

class BindingTables {
 public:
  virtual ~BindingTables() = default;

  // The services, as singletons, in binding order.
  virtual void MapServices(FrameworkContext& context, const GameSettings& settings) const = 0;
  // View -> mediator pairs, in binding order.
  virtual void MapMediators(mediation::MediationBinder& mediators) const = 0;
  // Keys -> commands.
  virtual void MapCommands(mediation::CommandBinder& commands) const = 0;
  // The game's own bindings, made by the game's context after all of the above.
  virtual void MapGameBindings(FrameworkContext& context) const = 0;

  // The tables the next context binds; null while none are installed.
  static const BindingTables* Installed();
  // Null uninstalls. The tables must outlive every context started while they are installed.
  static void Install(const BindingTables* tables);
};

}  // namespace orvo
