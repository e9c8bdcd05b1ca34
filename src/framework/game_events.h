#pragma once
// The game-wide hub of typed notifications for everything that happens inside a running scene.
// Any object may subscribe to an event through its list (Add returns the id to Remove with); the
// object that knows something happened calls the event's raise operation. Objects that are not
// mediators use it without injection, through current().
//
// Subscribers must remove what they added when they are destroyed: the hub never drops a handler.
// Raise operations pass their arguments through untouched; see EventList for ordering, snapshot
// and error rules.
//
// Authored records (items, chapters, story bundles, game actions) arrive as const references or,
// where they may be absent, as const pointers; scene objects and components as references. Game
// actions are always pointers, since a missing one means "every action" and receivers compare them
// by identity.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/event_list.h"
#include "framework/event_types.h"
#include "platform/engine/animator_state_info.h"
#include "platform/engine/math.h"
#include "platform/promise/promise.h"

namespace orvo {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class Chapter;
class CollisionList;
class GameAction;
class IInteractable;
class InteractableParent;
class InventorySlotView;
class Item;
class StoryBundle;

class GameEvents {
 public:
  // The one hub of the process, created on the first call and never replaced.
  static GameEvents& current();

  GameEvents(const GameEvents&) = delete;
  GameEvents& operator=(const GameEvents&) = delete;

  // Pointer and clicks.
  EventList<SceneType, engine::Vector3> OnBackgroundClicked;
  void OnBackgroundClickedEvent(SceneType sceneType, engine::Vector3 screenToWorld) const;
  EventList<engine::GameObject&> InteractableObjectClicked;
  void InteractableObjectClickedEvent(engine::GameObject& objectClicked) const;
  EventList<engine::GameObject&> InteractableObjectClickInitiated;
  void InteractableObjectClickInitiatedEvent(engine::GameObject& objectClicked) const;

  // Inventory bar.
  EventList<InventorySlotView&> InventoryItemClicked;
  void InventorySlotClickedEvent(InventorySlotView& slot) const;
  EventList<> AllSlotsDeselected;
  void AllSlotsDeselectedEvent() const;
  EventList<> InventorySlotDeselected;
  void InventorySlotDeselectedEvent() const;
  EventList<const Item&> InventorySlotSelected;
  void InventorySlotSelectedEvent(const Item& item) const;

  EventList<> ConversationWindowClicked;
  void ConversationWindowClickedEvent() const;

  // Player.
  EventList<> PlayerStopped;
  void PlayerStoppedEvent() const;
  EventList<engine::Vector3> PlayerMoved;
  void PlayerMovedEvent(engine::Vector3 playerPos) const;

  // Conversations.
  EventList<const std::string&> ConversationStarted;
  void ConversationStartedEvent(const std::string& operationDescription) const;
  EventList<const std::string&> ConversationFinished;
  void ConversationFinishedEvent(const std::string& operationDescription) const;

  // Pause.
  EventList<> GamePaused;
  void PauseIconClickedEvent() const;
  EventList<> ResumeGameFromPause;
  void ResumeGameFromPauseEvent() const;
  EventList<> ExitToMenuPressed;
  void ExitToMenuPressedEvent() const;

  // Scene opening and closing.
  EventList<const std::string&, SceneType> BeforeSceneOpen;
  void BeforeSceneOpenEvent(const std::string& sceneName, SceneType sceneType) const;
  EventList<const std::string&, SceneType> AfterSceneOpen;
  void AfterSceneOpenEvent(const std::string& sceneName, SceneType sceneType) const;
  EventList<const std::string&, SceneType> BeforeSceneClose;
  void BeforeSceneCloseEvent(const std::string& scenePath, SceneType sceneType) const;
  EventList<const std::string&, SceneType> AfterSceneClosed;
  void AfterSceneClosedEvent(const std::string& scenePath, SceneType sceneType) const;

  // Interface switches of the block-interactions reaction. The ids are passed through only.
  EventList<const engine::Scene&> EnableInteractables;
  void EnableInteractablesEvent(const engine::Scene& scene) const;
  EventList<const engine::Scene&> DisableInteractables;
  void DisableInteractablesEvent(const engine::Scene& scene) const;
  EventList<const std::optional<std::string>&> EnableInventory;
  void EnableInventoryEvent(const std::optional<std::string>& enableId) const;
  EventList<const std::optional<std::string>&> DisableInventory;
  void DisableInventoryEvent(const std::optional<std::string>& disableId) const;
  EventList<const std::optional<std::string>&> EnableZoomExit;
  void EnableZoomExitEvent(const std::optional<std::string>& enableId) const;
  EventList<const std::optional<std::string>&> DisableZoomExit;
  void DisableZoomExitEvent(const std::optional<std::string>& disableId) const;
  EventList<const std::optional<std::string>&> EnableUserMovementControl;
  void EnableUserMovementControlEvent(const std::optional<std::string>& enableId) const;
  EventList<const std::optional<std::string>&> DisableUserMovementControl;
  void DisableUserMovementControlEvent(const std::optional<std::string>& disableId) const;
  EventList<> EnablePauseGameIcon;
  void EnablePauseGameIconEvent() const;
  EventList<> DisablePauseGameIcon;
  void DisablePauseGameIconEvent() const;
  EventList<> EnableZoomExitKeepIcon;
  void EnableZoomExitButKeepIconEvent() const;
  EventList<> DisableZoomExitKeepIcon;
  void DisableZoomExitButKeepIconEvent() const;

  EventList<const std::string&, const std::string&, bool> ConditionChange;
  void ConditionChangeEvent(const std::string& categoryId, const std::string& conditionId,
                            bool conditionState) const;

  EventList<const Item&, const std::string&> ItemHintShow;
  void ItemHintShowEvent(const Item& item, const std::string& text) const;
  EventList<const Item&> ItemHintHide;
  void ItemHintHideEvent(const Item& item) const;

  // Animator states; each handler gets its own copy of the state record.
  EventList<engine::Animator&, engine::AnimatorStateInfo, int> AnimatorStateEnter;
  void AnimatorStateEnterEvent(engine::Animator& animator, engine::AnimatorStateInfo stateInfo,
                               int layerIndex) const;
  EventList<engine::Animator&, engine::AnimatorStateInfo, int> AnimatorStateEnterStartTransition;
  void AnimatorStateEnterStartTransitionEvent(engine::Animator& animator,
                                              engine::AnimatorStateInfo stateInfo,
                                              int layerIndex) const;
  EventList<engine::Animator&, engine::AnimatorStateInfo, int> AnimatorStateExit;
  void AnimatorStateExitEvent(engine::Animator& animator, engine::AnimatorStateInfo stateInfo,
                              int layerIndex) const;

  EventList<> EnablePagerIcon;
  void EnablePagerIconEvent() const;
  EventList<> DisablePagerIcon;
  void DisablePagerIconEvent() const;

  // Inventory contents, as item ids.
  EventList<const std::vector<std::string>&> InventoryUpdated;
  void InventoryUpdatedEvent(const std::vector<std::string>& items) const;

  // Chapters; an absent chapter is null.
  EventList<const Chapter*, const Chapter*> ChapterChanged;
  void ChapterChangedEvent(const Chapter* previousChapter, const Chapter* currentChapter) const;
  EventList<const Chapter*> ChapterInitialized;
  void ChapterInitializedEvent(const Chapter* currentChapter) const;
  EventList<std::int32_t> ChapterUnlocked;
  void ChapterUnlockedEvent(std::int32_t chaptersUnlocked) const;

  // Selectables and collision lists.
  EventList<engine::GameObject&> ObjectSelected;
  void ObjectSelectedEvent(engine::GameObject& sceneObject) const;
  EventList<> ClearSelected;
  void ClearSelectedObjects() const;
  EventList<CollisionList&, ChangeComparer> CollisionListUpdate;
  void CollisionListUpdateEvent(CollisionList& collisionList, ChangeComparer changeComparer) const;

  // Reaction tweens and movement.
  EventList<> TweenOnCompleted;
  void TweenOnCompletedEvent() const;
  EventList<engine::GameObject&> PositionReactionStarted;
  void PositionReactionStartedEvent(engine::GameObject& target) const;
  EventList<engine::GameObject&> PositionReactionFinished;
  void PositionReactionFinishedEvent(engine::GameObject& target) const;

  EventList<InteractableParent&> PreInitFinished;
  void OnPreInitFinishedEvent(InteractableParent& ip) const;

  // The receiver resolves the promise once the pickup animation is over.
  EventList<const Item&, Promise<void>, IInteractable&, bool> ShowPickupItemAnimation;
  void ShowPickupItemAnimationEvent(const Item& item, Promise<void> promise,
                                    IInteractable& interactable, bool addToInventory) const;

  // UI actions; a null game action stands for all of them.
  EventList<UIActionType, const GameAction*> UIAction;
  void UIActionEvent(UIActionType whatToDo, const GameAction* gameAction) const;
  EventList<const GameAction*> EnableActionIcons;
  void EnableActionIconsEvent(const GameAction* gameAction) const;
  EventList<const GameAction*> DisableActionIcons;
  void DisableActionIconsEvent(const GameAction* gameAction) const;
  EventList<const GameAction*, const std::string&> ActionIconHintShow;
  void ActionIconHintShowEvent(const GameAction* gameAction, const std::string& text) const;
  EventList<const GameAction*> ActionIconHintHide;
  void ActionIconHintHideEvent(const GameAction* gameAction) const;

  // Reported to analytics.
  EventList<const std::string&> InventoryItemAdded;
  void InventoryItemAddedEvent(const std::string& itemId) const;
  EventList<const std::string&> InventoryItemRemoved;
  void InventoryItemRemovedEvent(const std::string& itemId) const;
  EventList<const std::string&, const std::string&> ItemUsedOnInteractableIcon;
  void ItemUsedOnInteractableIconEvent(const std::string& itemId,
                                       const std::string& interactableName) const;
  EventList<const std::string&, const std::string&> ItemUsedOnInventoryItem;
  void ItemUsedOnInventoryItemEvent(const std::string& selectedItem,
                                    const std::string& usedOnItem) const;
  EventList<const std::string&, const std::string&> ZoomPuzzleHasBeenResolved;
  void ZoomPuzzleHasBeenResolvedEvent(const std::string& sceneName,
                                      const std::string& additionalDescription) const;
  EventList<AnalyticsEventType, const std::string&, const std::string&> AddToAnalytics;
  void AddToAnalyticsEvent(AnalyticsEventType eventType, const std::string& sceneName,
                           const std::string& additionalDescription) const;

  EventList<> GameLanguageHasBeenChanged;
  void GameLanguageHasBeenChangedEvent() const;
  EventList<const StoryBundle*, const StoryBundle*> StoryBundleHasBeenChanged;
  void StoryBundleHasBeenChangedEvent(const StoryBundle* newStoryBundle,
                                      const StoryBundle* oldStoryBundle) const;

  // Online services and the timeline.
  EventList<const std::string&> RestServiceHasBeenInitialized;
  void RestServiceHasBeenInitializedEvent(const std::string& userToken) const;
  EventList<> TimelineCheck;
  void TimelineCheckEvent() const;

  // Runs of reaction collections, for the click cache.
  EventList<IInteractable&> ReactionCollectionReactInitiated;
  void ReactionCollectionReactInitiatedEvent(IInteractable& interactable) const;
  EventList<IInteractable&> ReactionCollectionReactFinished;
  void ReactionCollectionReactFinishedEvent(IInteractable& interactable) const;

  EventList<> TimelineServiceInitialized;
  void TimelineServiceInitializedEvent() const;

  EventList<const std::string&, const std::string&, SurveyDataType> AddSurveyAnswerToAnalytics;
  void SurveyQuestionAnswered(const std::string& key, const std::string& value,
                              SurveyDataType surveyDataType) const;
  EventList<const std::string&, const std::string&> UserClickedLink;
  void UserClickedLinkEvent(const std::string& context, const std::string& url) const;

 private:
  GameEvents() = default;
};

}  // namespace orvo
