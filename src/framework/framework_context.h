#pragma once
// The composition root of the game: its binding step creates the shared services as singletons,
// binds view classes to their mediators and keys to their commands, in the order of the installed
// binding tables (framework/binding_tables.h). A game derives its own context to add its bindings
// after these.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/mediation/context.h"
#include "platform/mediation/view.h"

namespace orvo {

class BindingTables;

// How a context starts. Ours always maps and launches in Start(); the flag is kept for whoever
// asks.
enum class ContextStartupFlags { Automatic = 0, ManualMapping = 1, ManualLaunch = 2 };

class FrameworkContext : public mediation::Context {
 public:
  explicit FrameworkContext(mediation::View& view);
  FrameworkContext(mediation::View& view, ContextStartupFlags flags);
  ~FrameworkContext() override;

  ContextStartupFlags startupFlags() const { return flags_; }

  // Runs `release` when the context ends, before its services go, newest first: for what a table
  // installs process-wide over this context's services.
  void ReleaseOnDestroy(std::function<void()> release);

 protected:
  // The standard core components, with the event-command binder as the command binder so that
  // dispatched keys start their commands; also the engine facilities services are built from.
  void AddCoreComponents() override;
  // The settings record, then the tables' services, mediators and commands. Throws
  // FrameworkException when no tables are installed or the settings record is missing.
  void MapBindings() override;

  // The installed tables; throws FrameworkException when there are none.
  static const BindingTables& Tables();
  // "Binding step of `<context>` <phase>".
  static void LogBindingStep(std::string_view context, std::string_view phase);

 private:
  std::vector<std::function<void()>> releases_;
  ContextStartupFlags flags_;
};

}  // namespace orvo
