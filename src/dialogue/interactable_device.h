#pragma once
// A device of a scene that authored reactions talk to and that runs operation lists of its own (a
// message board, a terminal): it is the interactable its lists run for, with the services its
// mediator hands it.
#include <string>
#include <vector>

#include "interaction/interactable.h"
#include "interaction/interactable_services_mediator.h"
#include "interaction/serviced_interactable.h"
#include "interaction/operation.h"
#include "platform/engine/game_object.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class InteractableDevice : public mediation::View, public ServicedInteractable, public IHasOperations {
 public:
  explicit InteractableDevice(engine::GameObject& owner) : View(owner) {}

  // --- IInteractable, besides the services ---
  engine::GameObject* SceneObject() const override { return &gameObject(); }
  std::string SceneObjectName() const override { return gameObject().name(); }
  std::string SceneName() const override;
  bool IsSceneOpened() const override { return !gameObject().destroying(); }
  const engine::Component* AsSceneComponent() const override { return this; }

 protected:
  // Runs the list's first passing operation with this device as the interactable and no selected
  // item; an empty list runs nothing.
  bool RunOperations(const std::vector<Operation*>& list);
};

// Hands a device the bound services it does not hold yet.
class InteractableDeviceMediator : public InteractableServicesMediator<InteractableDevice> {
 public:
  void Inject(mediation::Injector& injector) override { InjectInteractableServices(injector); }
};

}  // namespace orvo
