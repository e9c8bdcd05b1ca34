/*
 * Copies selection events from the game's event hub into the view as a handle, so a later
 * selection replaces the earlier one.
 */
#include "interaction/selectable_manager.h"

#include "framework/game_events.h"

namespace orvo {

void SelectableManagerMediator::OnRegister() {
  GameEvents& events = GameEvents::current();
  subscriptions.Subscribe(events.ObjectSelected,
                          [this](engine::GameObject& object) { view().selectedObject = engine::MakeHandle(object); });
  subscriptions.Subscribe(events.ClearSelected, [this] { view().selectedObject = nullptr; });
}

}  // namespace orvo
