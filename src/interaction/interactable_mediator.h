#pragma once
// Decides when an interactable's lists run: a click picks one on-click operation; the game's events
// run the other lists through the gate, which lets a list run only while the view is enabled and
// its scene is the active playable one, so a scene under a zoom waits instead of reacting.
#include <optional>
#include <string>
#include <vector>

#include "framework/blockable.h"
#include "framework/event_list.h"
#include "interaction/interactable_services_mediator.h"
#include "interaction/interactable_view.h"
#include "platform/engine/event.h"
#include "platform/mediation/mediator.h"

namespace orvo {

class InvokeEventData;
class Item;

class InteractableMediator : public InteractableServicesMediator<InteractableView> {
 public:
  InteractableMediator();
  ~InteractableMediator() override;

  // Hands the view the bound services it does not hold yet (taken back when the mediator goes),
  // and makes suspendState.
  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;
  // The view runs no operation of its own once its mediator is gone.
  void OnRemove() override;

  // Counts the block-interactions reactions of this object's scene; clicks wait while blocked.
  Blockable& suspendState() { return *suspendState_; }
  bool preInitStarted() const { return preInitStarted_; }

  // The gate: an absent or empty list runs nothing; the list runs through the list rule only while
  // the view is enabled and its scene is the active playable one. A refused OnReturnedFromZoom
  // list warns. True when an operation ran.
  bool CheckAndReact(const std::vector<Operation*>& list, const InvokeEventData* eventData);

  // The handlers, each for its trigger.
  void OnStart();
  void OnFrame();
  void OnClicked();
  // An inventory slot holding `item` was clicked; nothing for an empty slot.
  void OnInventoryItemClicked(const Item* item);

 private:
  const engine::Scene* OwnScene() const;
  std::string OwnScenePath() const;
  std::string ObjectPath() const;

  std::optional<Blockable> suspendState_;
  bool preInitStarted_ = false;
};

}  // namespace orvo
