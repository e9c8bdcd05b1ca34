#pragma once
// The lift's control panel: five buttons (up, down, open, close, ring), each an animator whose
// layer 1 is in "Green" while its lamp is lit, and the lift's state machine, an animator whose
// layer 0 is the lift's position, layer 2 its screen and layer 3 its emergency state. When the
// player confirms, the panel reads the lit lamps and those layers and decides, by the first rule
// that applies, whether the lift moves, a screen is shown or a call is made; it only sets
// triggers and a flag, and the authored state machine does the rest.
#include <array>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/routine.h"

namespace orvo {

namespace engine {
class Animator;
}  // namespace engine

class LiftPanelController final : public engine::Component {
 public:
  // On the buttons.
  static constexpr std::string_view kTurnLedOff = "TurnLedOff";
  static constexpr int kLedLayer = 1;
  static constexpr std::string_view kLit = "Green";
  // On the state machine.
  static constexpr std::string_view kUserErrorScreen = "UserErrorScreen";
  static constexpr std::string_view kMoveLiftUp = "MoveLiftUp";
  static constexpr std::string_view kMoveLiftDown = "MoveLiftDown";
  static constexpr std::string_view kShowInvalidFloorScreen = "ShowInvalidFloorScreen";
  static constexpr std::string_view kAccessDeniedScreen = "AccessDeniedScreen";
  static constexpr std::string_view kMakingACall = "MakingACall";
  static constexpr std::string_view kEmergencyAccessScreen = "EmergencyAccessScreen";
  static constexpr std::string_view kEnableTransitionHack = "EnableTransitionHack";
  static constexpr int kPositionLayer = 0;
  static constexpr int kScreenLayer = 2;
  static constexpr int kEmergencyLayer = 3;
  static constexpr std::string_view kTopFloor = "MoveUpToSeven";
  static constexpr std::string_view kGroundFloor = "Zero";
  static constexpr std::string_view kFinalFatalError = "FinalFatalError";
  static constexpr std::string_view kAccessDenied = "AccessDenied";
  static constexpr std::string_view kSystemErrorScreen = "SystemErrorScreen";
  static constexpr std::string_view kEmergencyDown = "Down";
  // How long a fired screen trigger stays set, and the lamps' off trigger.
  static constexpr float kTriggerSeconds = 1;
  static constexpr float kLedsOffSeconds = 0.15f;

  explicit LiftPanelController(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "LiftPanelController"; }

  engine::Handle<engine::Animator> stateMachine;
  engine::Handle<engine::Animator> upButton;
  engine::Handle<engine::Animator> downButton;
  engine::Handle<engine::Animator> openButton;
  engine::Handle<engine::Animator> closeButton;
  engine::Handle<engine::Animator> ringButton;
  // Up, down, open, close, ring; filled when the component starts.
  std::array<engine::Handle<engine::Animator>, 5> allButtons;

  // What the panel's confirming control does.
  void CheckCurrentLiftButtonSelectionAndReact();
  // Every lamp off: "TurnLedOff" on every button, cleared again after 0.15 s.
  void ResetAllLiftPanelLeds();

  engine::Routine CleanTrigger(engine::Handle<engine::Animator> animator, std::string_view trigger, float waitTime);
  engine::Routine CleanLedsOffTriggers();

  static bool IsLit(const engine::Handle<engine::Animator>& button);

  // The console command "LiftPanel" logs this: "Lift panel `Panel`: lit up, ring; position Zero,
  // screen Floor, emergency Up."
  std::string Describe() const;

 protected:
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  // Sets the trigger on the state machine, puts the lamps out and clears the trigger a second
  // later.
  void Fire(std::string_view trigger);
  bool LayerIn(int layer, std::string_view state) const;
};

}  // namespace orvo
