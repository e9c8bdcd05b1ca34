#pragma once
// A unit of work started by a key. The command binder makes a fresh instance for every run,
// injects it, then executes it. A command that has to wait (for the user, a scene, a download)
// retains itself and releases itself later; the rest of its sequence waits for it.
#include <any>
#include <exception>
#include <string>

#include "platform/mediation/errors.h"
#include "platform/mediation/type_name.h"

namespace orvo::mediation {

class CommandBinder;
class Dispatcher;
class Injector;

class Command {
 public:
  virtual ~Command();
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  // Throwing from Execute (or Inject) counts as Fail with that exception: it is logged and ends
  // the sequence, and does not reach whoever dispatched the key.
  virtual void Execute() = 0;
  // Runs before Execute; fetch services here.
  virtual void Inject(Injector&) {}

  // Holds the sequence after Execute returns, until Release or Fail.
  void Retain() { retained_ = true; }
  // Lets the sequence go on. Called after Execute has returned, the next commands run inside
  // this call and this command may be gone when it returns: touch nothing of it afterwards.
  void Release();
  // Ends the sequence: nothing after this command runs. The failure is logged. The same caveat as
  // for Release applies.
  void Fail(std::exception_ptr error);
  void Fail(std::string message);

  bool retained() const { return retained_; }
  bool failed() const { return failed_; }

  // The payload of the dispatch that started the run (a copy kept by the run), or null.
  const std::any* payload() const { return payload_; }
  // Throws DispatchError naming the command, the key and both types when it is absent or of
  // another type.
  template <class P>
  const P& Payload() const {
    if (const P* typed = payload_ ? std::any_cast<P>(payload_) : nullptr) return *typed;
    throw DispatchError(PayloadMismatch(TypeName<P>()));
  }

  const std::string& key() const { return *key_; }
  const std::string& name() const { return *name_; }
  Dispatcher& dispatcher() const { return *dispatcher_; }
  Injector& injector() const { return *injector_; }

 protected:
  Command() = default;

 private:
  friend class CommandBinder;
  std::string PayloadMismatch(const std::string& expected) const;

  CommandBinder* binder_ = nullptr;
  Injector* injector_ = nullptr;
  Dispatcher* dispatcher_ = nullptr;
  const std::any* payload_ = nullptr;
  const std::string* key_ = nullptr;
  const std::string* name_ = nullptr;
  bool retained_ = false;
  bool failed_ = false;
  bool executing_ = false;
  std::exception_ptr error_;
  std::string message_;
};

}  // namespace orvo::mediation
