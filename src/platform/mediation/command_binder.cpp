/*
 * Starts the commands bound to a key and keeps each run alive until its last command is done.
 * ReactTo copies the binding into a Run, then Advance works through it one command at a time or
 * ExecuteAll starts them all. A command that retains itself stays in the run's held list, and its
 * later Release or Fail comes back through Released or Failed. Finish destroys the run, so no code
 * may touch it afterwards.
 */
#include "platform/mediation/command_binder.h"

#include <algorithm>
#include <stdexcept>

#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "platform/mediation/injector.h"

namespace orvo::mediation {

// Commands keep pointers to the key, payload and type names in here, so a run lives on the heap
// and its command list stays unchanged once started.
struct CommandBinder::Run {
  std::string key;
  std::optional<std::any> payload;
  // Copied from the binding: unbinding or rebinding the key does not disturb a run in progress.
  std::vector<CommandType> commands;
  bool sequence = false;
  std::size_t next = 0;
  // Inside the loop that starts its commands; releases meanwhile are picked up by that loop.
  bool starting = false;
  // The command being executed and every retained one.
  std::vector<std::unique_ptr<Command>> held;
};

CommandBinder::CommandBinder(Injector& injector, Dispatcher& dispatcher)
    : injector_(injector), dispatcher_(dispatcher) {}

CommandBinder::CommandBinder(Injector& injector) : CommandBinder(injector, injector.Get<Dispatcher>()) {}

// Defined here because destroying the runs needs the full Run type, which the header only
// declares.
CommandBinder::~CommandBinder() = default;

CommandBinder::Binding& CommandBinder::Bind(std::string key) {
  auto& slot = bindings_[std::move(key)];
  // Destroys the previous binding of this key, so a reference from an earlier Bind of it must no
  // longer be used.
  slot = std::make_unique<Binding>();
  return *slot;
}

void CommandBinder::Unbind(const std::string& key) { bindings_.erase(key); }

std::vector<std::string> CommandBinder::boundKeys() const {
  std::vector<std::string> keys;
  keys.reserve(bindings_.size());
  for (const auto& [key, binding] : bindings_) keys.push_back(key);
  return keys;
}

const CommandBinder::Binding* CommandBinder::GetBinding(const std::string& key) const {
  const auto it = bindings_.find(key);
  return it == bindings_.end() ? nullptr : it->second.get();
}

void CommandBinder::ReactTo(const std::string& key, const std::any* payload) {
  const auto it = bindings_.find(key);
  if (it == bindings_.end()) return;
  auto run = std::make_unique<Run>();
  run->key = key;
  if (payload) run->payload = *payload;
  run->commands = it->second->commands();
  run->sequence = it->second->inSequence();
  // Before anything runs, so a command that dispatches the same key does not start it again.
  if (it->second->once()) bindings_.erase(it);
  if (run->commands.empty()) return;

  // Taken before the move below empties the pointer. It stays good if a command starts another run
  // and runs_ grows, since only the pointers move.
  Run& ref = *run;
  runs_.push_back(std::move(run));
  if (ref.sequence) {
    Advance(ref);
  } else {
    ExecuteAll(ref);
  }
}

CommandBinder::Outcome CommandBinder::Execute(Run& run, Command& command) {
  command.binder_ = this;
  command.injector_ = &injector_;
  command.dispatcher_ = &dispatcher_;
  command.payload_ = run.payload ? &*run.payload : nullptr;
  command.key_ = &run.key;
  command.executing_ = true;
  try {
    command.Inject(injector_);
    command.Execute();
  } catch (...) {
    // Fail keeps the first failure, so an exception thrown after the command called Fail is
    // dropped. As executing_ is still true, Fail does not call back into the binder.
    command.Fail(std::current_exception());
  }
  command.executing_ = false;
  // Tested before retained_, because a command may call Retain after Fail and must still count as
  // failed.
  if (command.failed_) {
    LogFailure(command);
    return Outcome::Failed;
  }
  return command.retained_ ? Outcome::Held : Outcome::Finished;
}

Command& CommandBinder::CreateNext(Run& run) {
  // Steps past the command before it runs, so a resumed run starts with the one after it.
  const CommandType& type = run.commands[run.next++];
  run.held.push_back(type.create());
  Command& command = *run.held.back();
  command.name_ = &type.name;
  return command;
}

// Runs commands until one is held, one fails or none are left. With A, B and C where B retains
// itself, A runs and is destroyed, B is held with next at 2, and its release calls this again to
// run C.
void CommandBinder::Advance(Run& run) {
  run.starting = true;
  while (run.next < run.commands.size()) {
    Command& command = CreateNext(run);
    const Outcome outcome = Execute(run, command);
    if (outcome == Outcome::Held) {
      run.starting = false;
      return;
    }
    TakeHeld(run, command);
    if (outcome == Outcome::Failed) break;
  }
  Finish(run);
}

void CommandBinder::ExecuteAll(Run& run) {
  run.starting = true;
  while (run.next < run.commands.size()) {
    Command& command = CreateNext(run);
    if (Execute(run, command) != Outcome::Held) TakeHeld(run, command);
  }
  // Until here a release or failure only removes its command from held. If a later command
  // releases an earlier one, held may be empty for a moment while commands are still to start, and
  // finishing then would destroy the run under this loop.
  run.starting = false;
  if (run.held.empty()) Finish(run);
}

void CommandBinder::Released(Command& command) {
  Run* run = FindRun(command);
  if (!run) return;
  // Kept until the end of this call: the command is still inside its own Release.
  const auto released = TakeHeld(*run, command);
  if (run->sequence) {
    Advance(*run);
  } else if (!run->starting && run->held.empty()) {
    Finish(*run);
  }
}

// Reached only for a command that was waiting; a failure during Execute is logged there.
void CommandBinder::Failed(Command& command) {
  Run* run = FindRun(command);
  if (!run) return;
  const auto failed = TakeHeld(*run, command);
  // Must come before Finish, as the command's name and key point into the run.
  LogFailure(command);
  // A sequence ends at once, dropping the commands not yet started; a parallel run ends when no
  // other command is held.
  if (run->sequence || (!run->starting && run->held.empty())) Finish(*run);
}

void CommandBinder::LogFailure(const Command& command) const {
  const std::string what = "Command `" + command.name() + "` for `" + command.key() + "` failed";
  if (!command.error_) {
    log::Error(what + ": " + command.message_);
    return;
  }
  try {
    std::rethrow_exception(command.error_);
  } catch (...) {
    try {
      // Thrown inside the handler so that the original error becomes the nested one: the log shows
      // which command failed, then the cause as its inner line.
      std::throw_with_nested(std::runtime_error(what));
    } catch (const std::exception& wrapped) {
      log::Exception(wrapped);
    }
  }
}

CommandBinder::Run* CommandBinder::FindRun(const Command& command) {
  // Compares addresses across all the runs, since a command does not know its own run.
  for (const auto& run : runs_)
    for (const auto& held : run->held)
      if (held.get() == &command) return run.get();
  return nullptr;
}

// Hands ownership to the caller: ignoring the result destroys the command at once, while keeping
// it lets the command outlast the call it is still inside.
std::unique_ptr<Command> CommandBinder::TakeHeld(Run& run, const Command& command) {
  const auto it = std::find_if(run.held.begin(), run.held.end(), [&](const auto& c) { return c.get() == &command; });
  if (it == run.held.end()) return nullptr;
  auto taken = std::move(*it);
  run.held.erase(it);
  return taken;
}

void CommandBinder::Finish(Run& run) {
  std::erase_if(runs_, [&](const std::unique_ptr<Run>& r) { return r.get() == &run; });
}

}  // namespace orvo::mediation
