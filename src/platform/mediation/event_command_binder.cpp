/*
 * Hooks the binder into its dispatcher as a trigger client for as long as both exist.
 */
#include "platform/mediation/event_command_binder.h"

#include "platform/mediation/injector.h"

namespace orvo::mediation {

EventCommandBinder::EventCommandBinder(Injector& injector, Dispatcher& dispatcher)
    : CommandBinder(injector, dispatcher), link_(dispatcher.link()) {
  dispatcher.AddTrigger(this);
}

EventCommandBinder::EventCommandBinder(Injector& injector) : EventCommandBinder(injector, injector.Get<Dispatcher>()) {}

EventCommandBinder::~EventCommandBinder() {
  // The dispatcher may be destroyed first; the link then gives null and there is nothing to undo.
  if (Dispatcher* dispatcher = link_.Get()) dispatcher->RemoveTrigger(this);
}

}  // namespace orvo::mediation
