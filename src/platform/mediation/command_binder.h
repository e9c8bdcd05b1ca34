#pragma once
// Binds keys to commands. ReactTo(key) runs what is bound to the key: a fresh instance of each
// command, injected, then executed. In sequence mode each command starts when the one before has
// finished (a retained command holds the rest until it releases itself; a failed one ends the
// run). In parallel mode, the default, all are executed at once and a failure stops none of the
// others. Runs that wait on a retained command are owned here until they finish or fail.
//
// This binder runs commands only when asked; the event-command binder also reacts to dispatches.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/mediation/command.h"
#include "platform/mediation/type_name.h"

namespace orvo::mediation {

class Dispatcher;
class Injector;

class CommandBinder {
 public:
  struct CommandType {
    std::string name;  // for logs
    std::function<std::unique_ptr<Command>()> create;
  };

  class Binding {
   public:
    template <class C>
    Binding& To() {
      static_assert(std::is_base_of_v<Command, C>, "a command derives from Command");
      static_assert(std::is_default_constructible_v<C>, "a command is default-constructible");
      commands_.push_back({ShortTypeName<C>(), [] { return std::make_unique<C>(); }});
      return *this;
    }
    Binding& InSequence() {
      sequence_ = true;
      return *this;
    }
    Binding& InParallel() {
      sequence_ = false;
      return *this;
    }
    // Unbinds the key when it is first reacted to.
    Binding& Once() {
      once_ = true;
      return *this;
    }

    const std::vector<CommandType>& commands() const { return commands_; }
    bool inSequence() const { return sequence_; }
    bool once() const { return once_; }

   private:
    std::vector<CommandType> commands_;
    bool sequence_ = false;
    bool once_ = false;
  };

  // Commands reach the services and the dispatcher through these two, which must outlive it.
  CommandBinder(Injector& injector, Dispatcher& dispatcher);
  // Takes the Dispatcher bound in the injector, so the binder can itself be a type binding.
  explicit CommandBinder(Injector& injector);
  virtual ~CommandBinder();
  CommandBinder(const CommandBinder&) = delete;
  CommandBinder& operator=(const CommandBinder&) = delete;

  // A key bound again starts from an empty binding.
  Binding& Bind(std::string key);
  void Unbind(const std::string& key);
  const Binding* GetBinding(const std::string& key) const;
  std::size_t bindingCount() const { return bindings_.size(); }
  // The keys bound now, in key order.
  std::vector<std::string> boundKeys() const;

  // Runs what is bound to `key` (nothing when unbound). The payload is copied for the run, so
  // commands that wait still see it.
  void ReactTo(const std::string& key, const std::any* payload = nullptr);

  // Runs waiting on a retained command.
  std::size_t pendingRunCount() const { return runs_.size(); }

 protected:
  Injector& injector() const { return injector_; }
  Dispatcher& dispatcher() const { return dispatcher_; }

 private:
  friend class Command;
  struct Run;
  enum class Outcome { Finished, Held, Failed };

  // Makes the run's next command and holds it.
  Command& CreateNext(Run& run);
  void Advance(Run& run);
  void ExecuteAll(Run& run);
  Outcome Execute(Run& run, Command& command);
  void Released(Command& command);
  void Failed(Command& command);
  void LogFailure(const Command& command) const;
  Run* FindRun(const Command& command);
  std::unique_ptr<Command> TakeHeld(Run& run, const Command& command);
  void Finish(Run& run);

  Injector& injector_;
  Dispatcher& dispatcher_;
  std::map<std::string, std::unique_ptr<Binding>, std::less<>> bindings_;
  std::vector<std::unique_ptr<Run>> runs_;
};

}  // namespace orvo::mediation
