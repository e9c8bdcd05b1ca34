/*
 * Runs an on-screen action button from pointer click to effect, while a mediator turns game events
 * into calls on it. A click goes through the active and animator-state checks, sets the pressed
 * trigger, then opens a scene or raises a UI action event. Visibility has two independent
 * switches: the enabled flags of Image and Button, which follow the kinds of scene open, and the
 * object's active flag, which follows the enable and disable events and the opening of a regular
 * scene. The icon is seen only when both allow it.
 */
#include "frontend/ui_action_view.h"

#include <string>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "frontend/game_action.h"
#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "platform/mediation/injector.h"
#include "scenes/scene_controller.h"

namespace orvo {

std::string_view UIActionView::SceneAvailabilityName(SceneAvailability availability) {
  switch (availability) {
    case SceneAvailability::AllSceneTypes: return "AllSceneTypes";
    case SceneAvailability::RegularScenes: return "RegularScenes";
    case SceneAvailability::ZoomScenes: return "ZoomScenes";
    case SceneAvailability::DisabledOnRegularStart: return "DisabledOnRegularStart";
  }
  // Reached only by a number cast to the enum outside its four values; the switch has no default
  // case.
  return "Unknown";
}

void UIActionView::Awake() {
  // Without an arrow there is no hint to hide yet: the label may show another text of its own.
  if (hintArrow.Get()) HideHint();
}

void UIActionView::ShowIcon() {
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetEnabled(true);
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->SetEnabled(true);
}

void UIActionView::HideIcon() {
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetEnabled(false);
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->SetEnabled(false);
}

bool UIActionView::IsIconShown() const {
  const auto* image = gameObject().GetComponent<engine::Image>();
  // A button without an Image counts as shown whenever its object is active in the hierarchy.
  return gameObject().activeInHierarchy() && (!image || image->enabled());
}

void UIActionView::EnableIcon() { gameObject().SetActive(true); }
void UIActionView::DisableIcon() { gameObject().SetActive(false); }

void UIActionView::ShowHint(const std::string& text) {
  if (engine::GameObject* arrow = hintArrow.Get()) arrow->SetActive(true);
  if (engine::RichText* label = hintText.Get()) {
    label->text = text;
    label->SetEnabled(true);
  }
}

void UIActionView::HideHint() {
  if (engine::GameObject* arrow = hintArrow.Get()) arrow->SetActive(false);
  if (engine::RichText* label = hintText.Get()) {
    label->SetEnabled(false);
    // The text is cleared as well as disabled, so a label enabled again by other means does not
    // bring back the old hint.
    label->text.clear();
  }
}

bool UIActionView::IsHintShown() const {
  const engine::GameObject* arrow = hintArrow.Get();
  // The arrow alone decides: a button with a label but no arrow reports no hint even while
  // ShowHint's text is on the label.
  return arrow && arrow->activeSelf();
}

void UIActionView::OpenScene() {
  SceneController* controller = SceneController::Instance();
  if (!controller) throw OrvoEngineException("A UI action cannot open `" + scene.path + "`: no scene controller runs.");
  controller->OpenScene(scene, sceneType, false);
}

void UIActionView::StartControllersWithSameActionId() {
  // The event carries the action pointer, and receivers compare it with their own, so one press
  // can start several controllers.
  GameEvents::current().UIActionEvent(UIActionType::StartController, gameAction);
}

engine::Animator* UIActionView::ButtonAnimator() const { return gameObject().GetComponent<engine::Animator>(); }

void UIActionView::OnPointerClick(const engine::PointerEventData& /*data*/) { Press(); }

void UIActionView::Press() {
  if (!gameObject().activeInHierarchy()) return;
  engine::Animator* animator = ButtonAnimator();
  // The state condition needs an animator to ask; without one it is passed over and the press
  // counts.
  if (!canBePressedAtState.empty() && animator &&
      !animator->GetCurrentAnimatorStateInfo(0).IsName(canBePressedAtState))
    return;
  // The trigger goes out before the action, so an unrecognized action type throws with the trigger
  // already set.
  if (!pressedAnimatorTrigger.empty() && animator) animator->SetTrigger(pressedAnimatorTrigger);
  switch (whatToDo) {
    case ActionType::OpenScene:
      OpenScene();
      return;
    case ActionType::StartController:
      StartControllersWithSameActionId();
      return;
  }
  throw OrvoEngineException("Unrecognized action type: " + std::to_string(static_cast<int>(whatToDo)));
}

void UIActionMediator::Inject(mediation::Injector& injector) {
  scenes_ = injector.GetShared<ISceneController>();
}

bool UIActionMediator::Concerns(const GameAction* action) const {
  // Null stands for every action here. The hint subscriptions compare directly instead, so a null
  // there reaches just the buttons whose own gameAction is null.
  return action == nullptr || action == view().gameAction;
}

void UIActionMediator::OnRegister() {
  GameEvents& events = GameEvents::current();
  subscriptions.Subscribe(events.EnableActionIcons, [this](const GameAction* action) {
    if (Concerns(action)) view().EnableIcon();
  });
  subscriptions.Subscribe(events.DisableActionIcons, [this](const GameAction* action) {
    if (Concerns(action)) view().DisableIcon();
  });
  subscriptions.Subscribe(events.ActionIconHintShow, [this](const GameAction* action, const std::string& text) {
    if (action == view().gameAction) view().ShowHint(text);
  });
  subscriptions.Subscribe(events.ActionIconHintHide, [this](const GameAction* action) {
    if (action == view().gameAction) view().HideHint();
  });
  // The two AfterSceneOpen subscriptions do not compete over one button: RefreshIcon leaves
  // DisabledOnRegularStart alone, and CheckSceneCondition acts on nothing else.
  subscriptions.Subscribe(events.AfterSceneOpen, [this](const std::string&, SceneType) { RefreshIcon(); });
  subscriptions.Subscribe(events.AfterSceneOpen, [this](const std::string&, SceneType type) { CheckSceneCondition(type); });
  subscriptions.Subscribe(events.AfterSceneClosed, [this](const std::string&, SceneType) { RefreshIcon(); });
}

void UIActionMediator::RefreshIcon() {
  // Without a scene controller there is nothing to ask, so the icon keeps its present state.
  if (!scenes_) return;
  const bool zoom = scenes_->IsAnyZoomOpen();
  switch (view().sceneAvailability) {
    case UIActionView::SceneAvailability::RegularScenes:
      // What is open now decides, not the scene the event named: closing a close-up over a regular
      // scene shows the icon again, unless the main menu or a cutscene is still open.
      if (zoom || scenes_->IsOpened(SceneType::MainMenu) || scenes_->IsOpened(SceneType::Cutscene))
        view().HideIcon();
      else
        view().ShowIcon();
      return;
    case UIActionView::SceneAvailability::ZoomScenes:
      if (zoom)
        view().ShowIcon();
      else
        view().HideIcon();
      return;
    // AllSceneTypes and DisabledOnRegularStart never have their Image or Button switched by scene
    // changes.
    default:
      return;
  }
}

void UIActionMediator::CheckSceneCondition(SceneType openedType) {
  // This switches off the whole object, which ShowIcon does not undo; an EnableActionIcons event
  // for this action, or for all, brings it back.
  if (openedType == SceneType::Regular &&
      view().sceneAvailability == UIActionView::SceneAvailability::DisabledOnRegularStart)
    view().DisableIcon();
}

}  // namespace orvo
