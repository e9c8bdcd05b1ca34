#pragma once
// What operations, conditions and reactions see of the object they run for, and the two small
// views of other subsystems they ask through it: the inventory bar and the scene controller.
//
// Implemented by InteractableView, the inventory bar and slot views, the message board and the
// terminal views. Services are injected into those views when they register; a getter answers
// null while its service is not there.
#include <string>
#include <string_view>

#include "framework/event_types.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace orvo {

namespace engine {
class GameObject;
}  // namespace engine
namespace mediation {
class Dispatcher;
}  // namespace mediation

class IDialogService;
class IFadeService;
class IGameStateParts;
class IPopupService;
class ISceneController;
class ITimelineService;
class ITimerService;
class ITranslationService;
class Item;

// The inventory bar as operations ask it (its mediator implements it).
class IInventoryQuery {
 public:
  virtual ~IInventoryQuery() = default;
  // The item in the selected slot; null when no slot is selected.
  virtual const Item* GetSelectedItem() const = 0;
  // False for an id the inventory does not hold.
  virtual bool ContainsItem(std::string_view itemId) const = 0;
};

class IInteractable {
 public:
  virtual ~IInteractable() = default;

  // Variables and remembered ids.
  virtual IGameStateParts* GameState() const = 0;
  // The timer that timed reactions wait on.
  virtual ITimerService* TimerService() const = 0;
  // The clock kept in step with the online service; null when there is none.
  virtual ITimelineService* TimelineService() const { return nullptr; }
  // The texts in the player's language, and the popups; null when there are none.
  virtual ITranslationService* TranslationService() const { return nullptr; }
  virtual IPopupService* PopupService() const { return nullptr; }
  // The one-off speech bubbles; null when there are none.
  virtual IDialogService* DialogService() const { return nullptr; }
  // The context's dispatcher, which reactions announce outside happenings on ("USER_OPENED_LINK");
  // null when there is none.
  virtual mediation::Dispatcher* Dispatcher() const { return nullptr; }
  // The screen faders; null when there are none.
  virtual IFadeService* FadeService() const { return nullptr; }
  // The text an operation's messageBoardText is compared with; empty when the object holds none.
  virtual std::string MessageBoardText() const = 0;
  // The object the interactable belongs to; null when there is none.
  virtual engine::GameObject* SceneObject() const = 0;
  // The scene controller; null when there is none.
  virtual ISceneController* SceneControllerView() const = 0;
  // Empty when there is no scene object.
  virtual std::string SceneObjectName() const = 0;
  // The name of the scene that holds the object; empty when there is no scene object.
  virtual std::string SceneName() const = 0;
  // True while the scene object still exists; false once its scene was unloaded.
  virtual bool IsSceneOpened() const = 0;
  // The inventory bar; null before it exists.
  virtual IInventoryQuery* Inventory() const = 0;
  // The view behind the interactable when it is a scene component (every game interactable is);
  // null for one that is not.
  virtual const engine::Component* AsSceneComponent() const = 0;
};

// Holds on to an interactable across frames. A view goes with its scene, and nothing may touch it
// after that, so a run that waits keeps this instead of the reference and asks it first.
class InteractableRef {
 public:
  explicit InteractableRef(IInteractable& interactable)
      : interactable_(&interactable),
        component_(interactable.AsSceneComponent()),
        isSceneComponent_(interactable.AsSceneComponent() != nullptr) {}

  // Null once the view behind it was destroyed.
  IInteractable* Get() const { return isDestroyed() ? nullptr : interactable_; }
  // Was a scene component when it was taken.
  bool isSceneComponent() const { return isSceneComponent_; }
  bool isDestroyed() const { return isSceneComponent_ && !component_; }

 private:
  IInteractable* interactable_;
  engine::Handle<engine::Component> component_;
  bool isSceneComponent_;
};

}  // namespace orvo
