/*
 * Sets up the composition root and takes it down again. Core setup swaps in the event-command
 * binder and exposes engine facilities to the injector; the binding step then hands this context
 * and its binders to the installed tables. Cleanup actions collected along the way run in the
 * destructor body, while the base context still exists.
 */
#include "framework/framework_context.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/binding_tables.h"
#include "framework/exceptions.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/stored_preferences.h"
#include "platform/log/log.h"
#include "platform/mediation/event_command_binder.h"

namespace orvo {

namespace {

// The engine owns these and outlives every context, so the injector only points at them.
template <class T>
std::shared_ptr<T> Unowned(T& object) {
  // The aliasing constructor shares ownership with an empty pointer, so the result owns nothing
  // and dropping its last copy never deletes the object.
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

}  // namespace

void FrameworkContext::LogBindingStep(std::string_view context, std::string_view phase) {
  log::Info(log::Source::Setup, "Binding step of `" + std::string(context) + "` " + std::string(phase));
}

FrameworkContext::FrameworkContext(mediation::View& view) : FrameworkContext(view, ContextStartupFlags::Automatic) {}

FrameworkContext::FrameworkContext(mediation::View& view, ContextStartupFlags flags)
    : mediation::Context(view), flags_(flags) {}

FrameworkContext::~FrameworkContext() {
  while (!releases_.empty()) {
    // Taken out of the vector before it runs, so a release that registers another one does not
    // disturb the running function, and the loop picks the new one up.
    const std::function<void()> release = std::move(releases_.back());
    releases_.pop_back();
    release();
  }
}

void FrameworkContext::ReleaseOnDestroy(std::function<void()> release) {
  // Empty functions are dropped here because calling one throws, and a throw inside the destructor
  // would end the process.
  if (release) releases_.push_back(std::move(release));
}

const BindingTables& FrameworkContext::Tables() {
  if (const BindingTables* tables = BindingTables::Installed()) return *tables;
  throw FrameworkException("No binding tables are installed: the game session installs the game's tables before "
                           "the first scene loads.");
}

void FrameworkContext::AddCoreComponents() {
  mediation::Context::AddCoreComponents();
  mediation::Injector& injector = injectionBinder();
  injector.Unbind<mediation::CommandBinder>();
  injector.Bind<mediation::CommandBinder>().ToValue(std::make_shared<mediation::EventCommandBinder>(injector));

  engine::Engine& engine = contextView().engine();
  injector.Bind<engine::StoredPreferences>().ToValue(Unowned(engine.preferences()));
  injector.Bind<engine::Application>().ToValue(Unowned(engine.application()));
}

void FrameworkContext::MapBindings() {
  LogBindingStep("FrameworkContext", "started");
  const BindingTables& tables = Tables();
  const GameSettings& settings = GameSettings::InstanceOrThrow();
  // Both lookups above throw before any table runs, so a failure there leaves nothing mapped by
  // this step.
  tables.MapServices(*this, settings);
  tables.MapMediators(mediationBinder());
  tables.MapCommands(commandBinder());
  LogBindingStep("FrameworkContext", "finished");
}

}  // namespace orvo
