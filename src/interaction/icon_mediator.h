#pragma once
// Decides, after every event that may change the answer, whether an interaction icon shows and
// which picture it shows. The picture follows the kind of the operation a click would run now (or
// "use the selected item on me" while an item is selected); the icon shows only when such an
// operation exists, the interactable is enabled, the player touches the interactable (unless the
// icon shows always) and walks on the icon's walk mask (when it has one), the camera plays no
// cinematic, and nothing suspends the icon.
//
// Suspended: during a conversation (hidden at once), while the interactables of the icon's scene
// are disabled, and while another scene this mediator saw loading is loaded (a close-up, the
// pause screen, the pager over a room). Re-evaluated on every click of an interactable, inventory
// click and deselection, variable change, collision-list update, animator state entered, tween
// completed, regular scene opened, change of the interactable's enabled flag, player contact and
// camera change.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/blockable.h"
#include "interaction/icon_view.h"
#include "interaction/is_enabled.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/mediation/mediator.h"

namespace orvo {

class IIconSurroundings;
class InteractableView;
class Operation;
class RememberSceneObjectView;

class IconMediator final : public mediation::MediatorOf<IconView> {
 public:
  IconMediator();
  ~IconMediator() override;

  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;
  void OnRemove() override;

  // The operation's kind, or UseInventoryItemOnMe while an item is selected; none without an
  // operation.
  std::optional<InteractionIcon> CurrentKind() const;
  // Gives the icon the picture of the current kind (when there is one).
  void UpdateActionType();
  void ValidateCurrentOnClickCondition(bool checkDefaultOnItemUse);
  void UpdateState(bool skipAnimation, bool includeDefaultReactions);

  const Blockable& suspendState() const { return *suspendState_; }
  bool playerInRange() const { return playerContacts_ > 0; }
  bool isInitialized() const { return isInitialized_; }
  const Operation* currentOnClickOperation() const { return currentOnClickOperation_; }

 private:
  void OnStart();
  void Update() { UpdateState(false, true); }
  void Revalidate() { ValidateCurrentOnClickCondition(true); }
  void Suspend(bool skipAnimation);
  void Unsuspend();
  void Contact(const engine::GameObject& other, bool began);
  bool Usable() const;

  IIconSurroundings* surroundings_ = nullptr;
  std::unique_ptr<IIsEnabled> isEnabled_;
  std::optional<Blockable> suspendState_;
  engine::Handle<InteractableView> interactableView_;
  engine::Handle<RememberSceneObjectView> remember_;
  int playerContacts_ = 0;
  bool isInitialized_ = false;
  const Operation* currentOnClickOperation_ = nullptr;
  // Paths of the other scenes whose loading suspended the icon; only their unloading unsuspends it.
  std::vector<std::string> loadedOver_;
  // Taking back the handlers on the interactable's own notifications, run while it still exists.
  std::vector<std::function<void()>> ownEvents_;
};

}  // namespace orvo
