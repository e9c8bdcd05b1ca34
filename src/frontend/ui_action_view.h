#pragma once
// An on-screen button tied to a game action. A press either starts every animated controller that
// listens for the same action or opens a scene; reactions switch the button on and off and hang a
// hint on it; its icon shows only in the kinds of scene it is meant for.
//
// The view sits on the button's object, beside the button's Image (its icon) and, optionally, an
// Animator whose state decides when a press counts. It hears the pointer's clicks itself.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "content/references.h"
#include "framework/event_types.h"
#include "platform/engine/handle.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/rich_text.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

namespace engine {
class Animator;
class Image;
}  // namespace engine

class GameAction;
class ISceneController;

class UIActionView : public mediation::View, public engine::IPointerClickHandler {
 public:
  using View::View;
  std::string_view TypeName() const override { return "UIActionView"; }

  using ActionType = UIActionType;
  // Where the icon shows.
  enum class SceneAvailability : std::int32_t {
    AllSceneTypes = 0,
    RegularScenes = 1,
    ZoomScenes = 2,
    DisabledOnRegularStart = 3,
  };

  ActionType whatToDo = ActionType::StartController;
  const GameAction* gameAction = nullptr;
  // A press counts only while the button's animator is in this state on layer 0; empty: always.
  std::string canBePressedAtState;
  // Set on the button's animator when a press counts; empty: none.
  std::string pressedAnimatorTrigger;
  content::SceneRef scene;
  SceneType sceneType = SceneType::Regular;
  SceneAvailability sceneAvailability = SceneAvailability::AllSceneTypes;
  engine::Handle<engine::GameObject> hintArrow;
  engine::Handle<engine::RichText> hintText;

  // The icon is the Image on the button's object: shown and hidden with the Button beside it, so a
  // hidden icon takes no presses and lets them through to what is below.
  void ShowIcon();
  void HideIcon();
  // The whole button, object and all.
  void EnableIcon();
  void DisableIcon();
  void ShowHint(const std::string& text);
  void HideHint();
  // Opens `scene` as `sceneType` through the scene controller, without the loading bar.
  void OpenScene();
  // Raises UIAction(StartController, gameAction) for the listeners.
  void StartControllersWithSameActionId();

  bool IsIconShown() const;
  bool IsHintShown() const;

  // A press: counts only while the object is active and, with canBePressedAtState, while the
  // button's animator is in that state; then the trigger, then the action. An action type outside
  // the two throws OrvoEngineException "Unrecognized action type: <number>".
  void OnPointerClick(const engine::PointerEventData& data) override;
  void Press();

  static std::string_view SceneAvailabilityName(SceneAvailability availability);

 protected:
  // The hint starts hidden.
  void Awake() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Animator* ButtonAnimator() const;
};

// Switches the button as the block-interactions and UI-hint reactions ask, and keeps its icon to
// the scenes it is meant for as scenes open and close.
class UIActionMediator : public mediation::MediatorOf<UIActionView> {
 public:
  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;

  // After any scene opened or closed: a regular-scenes icon hides while a close-up, the main menu
  // or a cutscene is open; a close-up icon shows exactly while a close-up is open.
  void RefreshIcon();
  // After a scene opened: a button disabled on regular start goes once a regular scene opened.
  void CheckSceneCondition(SceneType openedType);

 private:
  // The event's action is this button's own, or the event is for every action.
  bool Concerns(const GameAction* action) const;

  std::shared_ptr<ISceneController> scenes_;
};

}  // namespace orvo
