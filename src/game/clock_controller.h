#pragma once
// The clock puzzle: four digit wheels (tens and units of the hours, tens and units of the
// minutes), an up arrow under each and a button that sets the time. Each wheel is an animator
// holding its digit in the Int "CurrentValue"; setting the time turns the two hands to it and,
// at the solution, sets "RiddleIsResolved" on the puzzle's state machine, whose authored states
// take it from there. The arrows and the button call the operations below.
//
// The wheels show 00:00 to 12:59: the tens of hours are 0 or 1, the units count 0 to 9 under a 0
// and 0 to 2 under a 1, the tens of minutes 0 to 5, the units 0 to 9, each wrapping to 0.
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/routine.h"

namespace orvo {

namespace engine {
class Animator;
}  // namespace engine

class ClockController final : public engine::Component {
 public:
  static constexpr std::string_view kCurrentValue = "CurrentValue";
  static constexpr std::string_view kHoursPointerIsMoving = "HoursPointerIsMoving";
  static constexpr std::string_view kMinutesPointerIsMoving = "MinutesPointerIsMoving";
  static constexpr std::string_view kRiddleIsResolved = "RiddleIsResolved";
  // A hand turns by this many degrees per second of the frame the time was set in.
  static constexpr float kHandDegreesPerFrameSecond = 100;
  // How near its target a hand counts as there.
  static constexpr float kHandTolerance = 0.3f;

  explicit ClockController(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "ClockController"; }

  int isResolvedHoursValue = 3;
  int isResolvedMinutesValue = 33;
  engine::Handle<engine::GameObject> minutesPointer;
  engine::Handle<engine::GameObject> hoursPointer;
  engine::Handle<engine::Animator> firstDigit;
  engine::Handle<engine::Animator> secondDigit;
  engine::Handle<engine::Animator> thirdDigit;
  engine::Handle<engine::Animator> fourthDigit;
  engine::Handle<engine::Animator> stateMachine;

  void FirstUpArrowPressed();
  void SecondUpArrowPressed();
  void ThirdUpArrowPressed();
  void FourthUpArrowPressed();
  // Turns both hands to the wheels' time, and tells the state machine when it is the solution.
  void SetTimePressed();

  // The hours the wheels show; starts the hour hand towards them (12 at the top, as 0).
  int CalculateHoursPointerAngle();
  // The minutes the wheels show; starts the minute hand towards them.
  int CalculateMinutesPointerAngle();

  // Turn a hand towards Euler (0, 180, angle) in world space, a frame's step at a time, then set
  // it there exactly and clear the hand's moving flag. A new turn of a hand replaces the one it
  // is making.
  engine::Routine RotateHoursPointer(float angleToGoTo);
  engine::Routine RotateMinutesPointer(float angleToGoTo);

  // What a wheel shows; 0 for a wheel that is gone.
  static int Digit(const engine::Handle<engine::Animator>& wheel);

  // The console command "Clock" logs this: "Clock `Clock`: the wheels show 03:33, the hour hand
  // at 90 degrees, the minute hand at 198 degrees, the riddle solved."
  std::string Describe() const;

 protected:
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine RotateHand(engine::Handle<engine::GameObject> hand, std::string_view movingFlag, float angleToGoTo);
  void StartTurn(engine::RoutineId& running, engine::Routine routine);

  engine::RoutineId hoursTurn_;
  engine::RoutineId minutesTurn_;
};

}  // namespace orvo
