#pragma once
// Keeps the one object currently selected in a scene (selected by a selectable reaction), for the
// selectable and collision conditions, which find the manager by searching the loaded scenes for
// its view. The selection lives in the view, so it goes when the view's scene unloads.
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class SelectableManagerView final : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "SelectableManagerView"; }

  engine::Handle<engine::GameObject> selectedObject;  // empty: nothing selected

  // Null when nothing is selected (or the selected object is gone).
  engine::GameObject* GetCurrentSelectedObjects() const { return selectedObject.Get(); }

 protected:
  bool WantsUpdate() const override { return false; }
};

// Follows GameEvents::ObjectSelected (selects) and GameEvents::ClearSelected (selects nothing).
class SelectableManagerMediator final : public mediation::MediatorOf<SelectableManagerView> {
 public:
  void OnRegister() override;
};

}  // namespace orvo
