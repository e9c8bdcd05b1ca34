#pragma once
// A command binder that also listens to its dispatcher: dispatching a bound key runs the key's
// commands (before the key's listeners are called), with the dispatch's payload.
#include "platform/mediation/command_binder.h"
#include "platform/mediation/dispatcher.h"

namespace orvo::mediation {

class EventCommandBinder : public CommandBinder, private TriggerClient {
 public:
  EventCommandBinder(Injector& injector, Dispatcher& dispatcher);
  // Takes the Dispatcher bound in the injector.
  explicit EventCommandBinder(Injector& injector);
  ~EventCommandBinder() override;

 private:
  void OnDispatch(const std::string& key, const std::any* payload) override { ReactTo(key, payload); }

  DispatcherLink link_;
};

}  // namespace orvo::mediation
