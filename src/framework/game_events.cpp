/*
 * Implements the raise side of the hub: each raise operation forwards its arguments to one event
 * list and does nothing else. Subscribers attach to the public lists directly, while code that has
 * news calls the matching operation on the shared instance. The hub keeps no game state, so
 * effects such as pausing or clearing a selection happen only in the handlers. The operations are
 * const because raising leaves the hub itself unchanged, and they add no checks, so callers must
 * pass live references and the right argument order.
 */
#include "framework/game_events.h"

#include <utility>

namespace orvo {

// Returns the same object on every call, so a handler added through one call is reached by a raise
// made through another. The private constructor and deleted copy keep a second hub from appearing
// by accident.
GameEvents& GameEvents::current() {
  // Lives until the process ends; no subscriber outlives the game loop that raises.
  static GameEvents hub;
  // The language guarantees that a local static is built once, even if first calls come from
  // several threads. That covers the construction only, not later use of the lists.
  return hub;
}

void GameEvents::OnBackgroundClickedEvent(SceneType sceneType, engine::Vector3 screenToWorld) const {
  OnBackgroundClicked.Raise(sceneType, screenToWorld);
}
void GameEvents::InteractableObjectClickedEvent(engine::GameObject& objectClicked) const {
  InteractableObjectClicked.Raise(objectClicked);
}
void GameEvents::InteractableObjectClickInitiatedEvent(engine::GameObject& objectClicked) const {
  InteractableObjectClickInitiated.Raise(objectClicked);
}

// The list says item where the operation says slot: subscribers receive the slot view and must
// look up its item themselves.
void GameEvents::InventorySlotClickedEvent(InventorySlotView& slot) const { InventoryItemClicked.Raise(slot); }
void GameEvents::AllSlotsDeselectedEvent() const { AllSlotsDeselected.Raise(); }
// Carries no slot, so a handler can't tell from the arguments which one was deselected. The
// selecting counterpart does pass the item.
void GameEvents::InventorySlotDeselectedEvent() const { InventorySlotDeselected.Raise(); }
void GameEvents::InventorySlotSelectedEvent(const Item& item) const { InventorySlotSelected.Raise(item); }

void GameEvents::ConversationWindowClickedEvent() const { ConversationWindowClicked.Raise(); }

void GameEvents::PlayerStoppedEvent() const { PlayerStopped.Raise(); }
void GameEvents::PlayerMovedEvent(engine::Vector3 playerPos) const { PlayerMoved.Raise(playerPos); }

// The description goes by reference. A handler that needs the text after it returns must copy it,
// as with the other string events here.
void GameEvents::ConversationStartedEvent(const std::string& operationDescription) const {
  ConversationStarted.Raise(operationDescription);
}
void GameEvents::ConversationFinishedEvent(const std::string& operationDescription) const {
  ConversationFinished.Raise(operationDescription);
}

// The operation is named after the click and the list after the effect. Raising it pauses nothing
// by itself; that is left to whoever subscribes to GamePaused.
void GameEvents::PauseIconClickedEvent() const { GamePaused.Raise(); }
void GameEvents::ResumeGameFromPauseEvent() const { ResumeGameFromPause.Raise(); }
void GameEvents::ExitToMenuPressedEvent() const { ExitToMenuPressed.Raise(); }

void GameEvents::BeforeSceneOpenEvent(const std::string& sceneName, SceneType sceneType) const {
  BeforeSceneOpen.Raise(sceneName, sceneType);
}
void GameEvents::AfterSceneOpenEvent(const std::string& sceneName, SceneType sceneType) const {
  AfterSceneOpen.Raise(sceneName, sceneType);
}
// The closing pair calls its string a path while the opening pair calls its string a name. Since
// nothing here converts one into the other, a handler should not assume that the strings of an
// opening and a closing compare equal.
void GameEvents::BeforeSceneCloseEvent(const std::string& scenePath, SceneType sceneType) const {
  BeforeSceneClose.Raise(scenePath, sceneType);
}
void GameEvents::AfterSceneClosedEvent(const std::string& scenePath, SceneType sceneType) const {
  AfterSceneClosed.Raise(scenePath, sceneType);
}

void GameEvents::EnableInteractablesEvent(const engine::Scene& scene) const { EnableInteractables.Raise(scene); }
void GameEvents::DisableInteractablesEvent(const engine::Scene& scene) const { DisableInteractables.Raise(scene); }
// An absent id reaches the handlers as an empty optional, which is distinct from an optional
// holding an empty string. Handlers must check for a value before reading it. The same holds for
// the other switches that take an id.
void GameEvents::EnableInventoryEvent(const std::optional<std::string>& enableId) const {
  EnableInventory.Raise(enableId);
}
void GameEvents::DisableInventoryEvent(const std::optional<std::string>& disableId) const {
  DisableInventory.Raise(disableId);
}
void GameEvents::EnableZoomExitEvent(const std::optional<std::string>& enableId) const {
  EnableZoomExit.Raise(enableId);
}
void GameEvents::DisableZoomExitEvent(const std::optional<std::string>& disableId) const {
  DisableZoomExit.Raise(disableId);
}
void GameEvents::EnableUserMovementControlEvent(const std::optional<std::string>& enableId) const {
  EnableUserMovementControl.Raise(enableId);
}
void GameEvents::DisableUserMovementControlEvent(const std::optional<std::string>& disableId) const {
  DisableUserMovementControl.Raise(disableId);
}
void GameEvents::EnablePauseGameIconEvent() const { EnablePauseGameIcon.Raise(); }
void GameEvents::DisablePauseGameIconEvent() const { DisablePauseGameIcon.Raise(); }
// A separate list from EnableZoomExit, so a handler that should react to both kinds of switch has
// to subscribe to both.
void GameEvents::EnableZoomExitButKeepIconEvent() const { EnableZoomExitKeepIcon.Raise(); }
void GameEvents::DisableZoomExitButKeepIconEvent() const { DisableZoomExitKeepIcon.Raise(); }

// Category comes first and condition second. Both are strings, so swapped arguments still compile
// and would simply reach the handlers in the wrong places.
void GameEvents::ConditionChangeEvent(const std::string& categoryId, const std::string& conditionId,
                                      bool conditionState) const {
  ConditionChange.Raise(categoryId, conditionId, conditionState);
}

void GameEvents::ItemHintShowEvent(const Item& item, const std::string& text) const { ItemHintShow.Raise(item, text); }
void GameEvents::ItemHintHideEvent(const Item& item) const { ItemHintHide.Raise(item); }

void GameEvents::AnimatorStateEnterEvent(engine::Animator& animator, engine::AnimatorStateInfo stateInfo,
                                         int layerIndex) const {
  AnimatorStateEnter.Raise(animator, stateInfo, layerIndex);
}
// Has the same argument types as the enter and exit events but its own list, so a handler added
// for one of the three is not called for the others.
void GameEvents::AnimatorStateEnterStartTransitionEvent(engine::Animator& animator,
                                                        engine::AnimatorStateInfo stateInfo,
                                                        int layerIndex) const {
  AnimatorStateEnterStartTransition.Raise(animator, stateInfo, layerIndex);
}
void GameEvents::AnimatorStateExitEvent(engine::Animator& animator, engine::AnimatorStateInfo stateInfo,
                                        int layerIndex) const {
  AnimatorStateExit.Raise(animator, stateInfo, layerIndex);
}

void GameEvents::EnablePagerIconEvent() const { EnablePagerIcon.Raise(); }
void GameEvents::DisablePagerIconEvent() const { DisablePagerIcon.Raise(); }

void GameEvents::InventoryUpdatedEvent(const std::vector<std::string>& items) const { InventoryUpdated.Raise(items); }

// Previous comes first, current second. Moving from chapter A to chapter B is raised as (A, B),
// and with no chapter before it as (null, B), so handlers must test both pointers before using
// them.
void GameEvents::ChapterChangedEvent(const Chapter* previousChapter, const Chapter* currentChapter) const {
  ChapterChanged.Raise(previousChapter, currentChapter);
}
void GameEvents::ChapterInitializedEvent(const Chapter* currentChapter) const {
  ChapterInitialized.Raise(currentChapter);
}
// The number is passed on as given, without a range check: a call with 3 gives each handler 3.
void GameEvents::ChapterUnlockedEvent(std::int32_t chaptersUnlocked) const { ChapterUnlocked.Raise(chaptersUnlocked); }

void GameEvents::ObjectSelectedEvent(engine::GameObject& sceneObject) const { ObjectSelected.Raise(sceneObject); }
// Despite its name this clears nothing here; it asks the subscribers to the ClearSelected list to
// drop their selection.
void GameEvents::ClearSelectedObjects() const { ClearSelected.Raise(); }
// The list is passed as a mutable reference, so a handler can alter the caller's own object, not a
// copy.
void GameEvents::CollisionListUpdateEvent(CollisionList& collisionList, ChangeComparer changeComparer) const {
  CollisionListUpdate.Raise(collisionList, changeComparer);
}

void GameEvents::TweenOnCompletedEvent() const { TweenOnCompleted.Raise(); }
void GameEvents::PositionReactionStartedEvent(engine::GameObject& target) const {
  PositionReactionStarted.Raise(target);
}
void GameEvents::PositionReactionFinishedEvent(engine::GameObject& target) const {
  PositionReactionFinished.Raise(target);
}

void GameEvents::OnPreInitFinishedEvent(InteractableParent& ip) const { PreInitFinished.Raise(ip); }

// The promise is taken by value and moved into the raise, which spares one copy. Nothing here
// settles it, so with no subscriber this call leaves a waiting caller without an answer.
void GameEvents::ShowPickupItemAnimationEvent(const Item& item, Promise<void> promise, IInteractable& interactable,
                                              bool addToInventory) const {
  ShowPickupItemAnimation.Raise(item, std::move(promise), interactable, addToInventory);
}

// Null is a meaningful value for the action here and in the icon events below, so it is forwarded,
// not rejected. Handlers must test for it before reading the action.
void GameEvents::UIActionEvent(UIActionType whatToDo, const GameAction* gameAction) const {
  UIAction.Raise(whatToDo, gameAction);
}
void GameEvents::EnableActionIconsEvent(const GameAction* gameAction) const { EnableActionIcons.Raise(gameAction); }
void GameEvents::DisableActionIconsEvent(const GameAction* gameAction) const { DisableActionIcons.Raise(gameAction); }
void GameEvents::ActionIconHintShowEvent(const GameAction* gameAction, const std::string& text) const {
  ActionIconHintShow.Raise(gameAction, text);
}
void GameEvents::ActionIconHintHideEvent(const GameAction* gameAction) const { ActionIconHintHide.Raise(gameAction); }

void GameEvents::InventoryItemAddedEvent(const std::string& itemId) const { InventoryItemAdded.Raise(itemId); }
void GameEvents::InventoryItemRemovedEvent(const std::string& itemId) const { InventoryItemRemoved.Raise(itemId); }
void GameEvents::ItemUsedOnInteractableIconEvent(const std::string& itemId,
                                                 const std::string& interactableName) const {
  ItemUsedOnInteractableIcon.Raise(itemId, interactableName);
}
// The selected item comes first and the item it was used on second. Using a key on a box is raised
// as (key, box); the compiler can't catch a swap because both are strings.
void GameEvents::ItemUsedOnInventoryItemEvent(const std::string& selectedItem, const std::string& usedOnItem) const {
  ItemUsedOnInventoryItem.Raise(selectedItem, usedOnItem);
}
void GameEvents::ZoomPuzzleHasBeenResolvedEvent(const std::string& sceneName,
                                                const std::string& additionalDescription) const {
  ZoomPuzzleHasBeenResolved.Raise(sceneName, additionalDescription);
}
void GameEvents::AddToAnalyticsEvent(AnalyticsEventType eventType, const std::string& sceneName,
                                     const std::string& additionalDescription) const {
  AddToAnalytics.Raise(eventType, sceneName, additionalDescription);
}

void GameEvents::GameLanguageHasBeenChangedEvent() const { GameLanguageHasBeenChanged.Raise(); }
// New comes first and old second, the reverse of ChapterChanged. Switching from bundle A to bundle
// B is raised as (B, A), and since both pointers have the same type, a handler with the order
// mixed up still compiles.
void GameEvents::StoryBundleHasBeenChangedEvent(const StoryBundle* newStoryBundle,
                                                const StoryBundle* oldStoryBundle) const {
  StoryBundleHasBeenChanged.Raise(newStoryBundle, oldStoryBundle);
}

void GameEvents::RestServiceHasBeenInitializedEvent(const std::string& userToken) const {
  RestServiceHasBeenInitialized.Raise(userToken);
}
void GameEvents::TimelineCheckEvent() const { TimelineCheck.Raise(); }

// Start and finish are independent lists and nothing here pairs them up. A raiser that sends the
// first must also send the second, or handlers that track running reactions will count one as
// still running.
void GameEvents::ReactionCollectionReactInitiatedEvent(IInteractable& interactable) const {
  ReactionCollectionReactInitiated.Raise(interactable);
}
void GameEvents::ReactionCollectionReactFinishedEvent(IInteractable& interactable) const {
  ReactionCollectionReactFinished.Raise(interactable);
}

void GameEvents::TimelineServiceInitializedEvent() const { TimelineServiceInitialized.Raise(); }

// Raises a list with a different name, AddSurveyAnswerToAnalytics, so search for that one to find
// the receivers.
void GameEvents::SurveyQuestionAnswered(const std::string& key, const std::string& value,
                                        SurveyDataType surveyDataType) const {
  AddSurveyAnswerToAnalytics.Raise(key, value, surveyDataType);
}
// Only announces the click; the address is passed along as text and is not opened here.
void GameEvents::UserClickedLinkEvent(const std::string& context, const std::string& url) const {
  UserClickedLink.Raise(context, url);
}

}  // namespace orvo
