#include "interaction/selectable_manager.h"

#include "framework/game_events.h"

namespace orvo {

SelectableManagerMediator::~SelectableManagerMediator() { Unsubscribe(); }

void SelectableManagerMediator::OnRegister() {
  GameEvents& events = GameEvents::current();
  selected_ = events.ObjectSelected.Add([this](engine::GameObject& object) { view().selectedObject = engine::MakeHandle(object); });
  cleared_ = events.ClearSelected.Add([this] { view().selectedObject = nullptr; });
  subscribed_ = true;
}

void SelectableManagerMediator::OnRemove() { Unsubscribe(); }

void SelectableManagerMediator::Unsubscribe() {
  if (!subscribed_) return;
  GameEvents& events = GameEvents::current();
  events.ObjectSelected.Remove(selected_);
  events.ClearSelected.Remove(cleared_);
  subscribed_ = false;
}

}  // namespace orvo
