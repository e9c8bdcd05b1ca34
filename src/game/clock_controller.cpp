/*
 * Keeps a clock's digits in its wheel animators and turns two hands to the time they show. The
 * arrow operations read a digit from its animator and write the next one back, so no copy is held
 * here. Setting the time reads all four digits, starts one routine per hand and compares the
 * result with the solution. Each routine steps its hand towards the goal across frames and clears
 * that hand's moving flag when done. The stored routine ids let a new time replace a turn still
 * under way.
 */
#include "game/clock_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "game/puzzle_parameters.h"
#include "game/puzzle_readout.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"

namespace orvo {

namespace {

using engine::Quaternion;

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// The signed difference from one angle to another, the short way round, in (-180, 180].
float DeltaAngle(float from, float to) {
  // fmod keeps the sign, so d starts between -360 and 360 and one correction suffices. From 0 to
  // 270 gives 270, then -90; from 359.99 to 0 gives -359.99, then 0.01.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// From `from` towards `to` by at most `maxDegrees`, the short way; `to` itself once within reach.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
  Quaternion near = to;
  // A quaternion and its negative are the same rotation. A negative dot means the goal was given
  // in the far form, and blending towards it would go the long way round.
  if (dot < 0) {
    near = {-to.x, -to.y, -to.z, -to.w};
    dot = -dot;
  }
  // Rounding can lift the dot of two equal rotations just above 1, where acos gives NaN.
  dot = std::min(dot, 1.0f);
  const float theta = std::acos(dot);
  // The dot is the cosine of half the angle between the rotations: 90 degrees apart gives about
  // 0.707, theta is 45 degrees, and doubling restores 90.
  const float angle = 2 * theta * kRadToDeg;
  // The theta test also keeps the division by sin(theta) below away from zero.
  if (angle <= maxDegrees || theta < 1e-6f) return to;
  // The share of the way to go: 1.6 of 90 degrees is about 0.018. A negative limit counts as 0 and
  // leaves the rotation where it is.
  const float t = std::max(0.0f, maxDegrees) / angle;
  const float s = std::sin(theta);
  const float a = std::sin((1 - t) * theta) / s;
  const float b = std::sin(t * theta) / s;
  Quaternion q{a * from.x + b * near.x, a * from.y + b * near.y, a * from.z + b * near.z, a * from.w + b * near.w};
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

void SetDigit(const engine::Handle<engine::Animator>& wheel, int value) {
  if (engine::Animator* animator = wheel.Get()) animator->SetInteger(ClockController::kCurrentValue, value);
}

// The next digit of a wheel that counts 0 to `last`; anything out of range goes back to 0.
int Next(int value, int last) { return value >= 0 && value < last ? value + 1 : 0; }

}  // namespace

void ClockController::Start() {
  using Type = engine::AnimatorParameterType;
  const std::pair<const engine::Handle<engine::Animator>*, std::string_view> wheels[] = {
      {&firstDigit, "firstDigit"}, {&secondDigit, "secondDigit"}, {&thirdDigit, "thirdDigit"}, {&fourthDigit, "fourthDigit"}};
  for (const auto& [wheel, field] : wheels) CheckParameters(*this, wheel->Get(), field, {{kCurrentValue, Type::Int}});
  CheckParameters(*this, stateMachine.Get(), "stateMachine",
                  {{kHoursPointerIsMoving, Type::Bool}, {kMinutesPointerIsMoving, Type::Bool}, {kRiddleIsResolved, Type::Bool}});
  RegisterReadout(*this, "Clock", "Logs what the clock's wheels show and where its hands point.",
                  [this] { return Describe(); });
}

// The registered readout captures `this`, so it is withdrawn before the component goes.
void ClockController::OnDestroy() { UnregisterReadout(*this, "Clock"); }

std::string ClockController::Describe() const {
  const auto hand = [](const engine::Handle<engine::GameObject>& pointer) {
    const engine::GameObject* object = pointer.Get();
    // Adding 0.0f turns a negative zero into plain zero, which would otherwise print as "-0".
    return object ? fmt::format("at {:.0f} degrees", object->transform().localEulerAngles().z + 0.0f)
                  : std::string("missing");
  };
  const engine::Animator* machine = stateMachine.Get();
  return fmt::format("Clock `{}`: the wheels show {}{}:{}{}, the hour hand {}, the minute hand {}, the riddle {}.",
                     gameObject().name(), Digit(firstDigit), Digit(secondDigit), Digit(thirdDigit),
                     Digit(fourthDigit), hand(hoursPointer), hand(minutesPointer),
                     machine && machine->GetBool(kRiddleIsResolved) ? "solved" : "unsolved");
}

int ClockController::Digit(const engine::Handle<engine::Animator>& wheel) {
  const engine::Animator* animator = wheel.Get();
  return animator ? animator->GetInteger(kCurrentValue) : 0;
}

void ClockController::FirstUpArrowPressed() {
  // 09 becomes 10, never 19: the units go back to 0 before the tens turn to 1.
  if (Digit(secondDigit) > 2 && Digit(firstDigit) == 0) SetDigit(secondDigit, 0);
  // Going from 1 back to 0 needs no change of the units, since 0 to 2 are valid under both.
  SetDigit(firstDigit, Digit(firstDigit) != 1 ? 1 : 0);
}

void ClockController::SecondUpArrowPressed() {
  // The limit of the units depends on the tens: 09 wraps to 00, but 12 wraps to 10. With any other
  // tens digit the press does nothing.
  const int first = Digit(firstDigit);
  if (first == 0) SetDigit(secondDigit, Next(Digit(secondDigit), 9));
  else if (first == 1) SetDigit(secondDigit, Next(Digit(secondDigit), 2));
}

void ClockController::ThirdUpArrowPressed() { SetDigit(thirdDigit, Next(Digit(thirdDigit), 5)); }

void ClockController::FourthUpArrowPressed() { SetDigit(fourthDigit, Next(Digit(fourthDigit), 9)); }

void ClockController::SetTimePressed() {
  // Both calls are made before the comparison because each also starts its hand; inside the `&&` a
  // wrong hour would leave the minute hand standing. The riddle is marked resolved at once, while
  // the hands may still be turning.
  const int hours = CalculateHoursPointerAngle();
  const int minutes = CalculateMinutesPointerAngle();
  if (hours == isResolvedHoursValue && minutes == isResolvedMinutesValue)
    if (engine::Animator* machine = stateMachine.Get()) machine->SetBool(kRiddleIsResolved, true);
}

int ClockController::CalculateHoursPointerAngle() {
  const int hours = Digit(firstDigit) * 10 + Digit(secondDigit);
  // The flag is raised before the turn starts, so that the clearing at the end of RotateHand comes
  // after it.
  if (engine::Animator* machine = stateMachine.Get()) machine->SetBool(kHoursPointerIsMoving, true);
  // Each hour is 30 degrees: 3 gives 90, and 12 gives 360, which RotateHand takes as 0. The
  // returned hours are not reduced, so 12 and 0 remain different answers.
  StartTurn(hoursTurn_, RotateHoursPointer(static_cast<float>((hours >= 13 ? hours - 12 : hours) * 30)));
  return hours;
}

int ClockController::CalculateMinutesPointerAngle() {
  const int minutes = Digit(thirdDigit) * 10 + Digit(fourthDigit);
  log::InfoF("Clock `{}`: {} minutes, the minute hand to {} degrees.", gameObject().name(), minutes, minutes * 6);
  if (engine::Animator* machine = stateMachine.Get()) machine->SetBool(kMinutesPointerIsMoving, true);
  // Each minute is 6 degrees, so 33 gives 198 and 59 gives 354.
  StartTurn(minutesTurn_, RotateMinutesPointer(static_cast<float>(minutes * 6)));
  return minutes;
}

engine::Routine ClockController::RotateHoursPointer(float angleToGoTo) {
  return RotateHand(hoursPointer, kHoursPointerIsMoving, angleToGoTo);
}

engine::Routine ClockController::RotateMinutesPointer(float angleToGoTo) {
  return RotateHand(minutesPointer, kMinutesPointerIsMoving, angleToGoTo);
}

// `running` is the hand's own stored id, replaced here. A stopped turn does not reach its clearing
// of the moving flag, so the new turn has to do it.
void ClockController::StartTurn(engine::RoutineId& running, engine::Routine routine) {
  // Two turns of one hand towards different times would hold it between them for good.
  engine().routines().Stop(running);
  running = engine().routines().Start(*this, std::move(routine));
}

// `movingFlag` is a view that must outlive every wait of the routine; both callers pass static
// constants.
engine::Routine ClockController::RotateHand(engine::Handle<engine::GameObject> hand, std::string_view movingFlag,
                                            float angleToGoTo) {
  // Read once, so the step stays the same for the whole turn: a frame of 0.016 seconds gives 1.6
  // degrees a round, however long later frames are.
  float step = engine().time().deltaTime * kHandDegreesPerFrameSecond;
  // The local angle reads 0, never 360, at the top.
  if (std::fabs(angleToGoTo - 360) < 0.1f) angleToGoTo = 0;
  const Quaternion goal = Quaternion::Euler({0, 180, angleToGoTo});
  // The handle is asked again each round because the hand may be destroyed during the wait; the
  // loop then ends and the moving flag is still cleared.
  while (engine::GameObject* object = hand.Get()) {
    engine::Transform& transform = object->transform();
    // The short way round, so that a hand reading 359.99 at the top is there.
    if (std::fabs(DeltaAngle(transform.localEulerAngles().z, angleToGoTo)) <= kHandTolerance) break;
    // A time set in a frame of no time (the game paused) would leave the hand standing for good.
    if (step <= 0) step = engine().time().deltaTime * kHandDegreesPerFrameSecond;
    transform.SetRotation(RotateTowards(transform.rotation(), goal, step));
    co_await engine::WaitSeconds{0.0001f};
  }
  if (engine::Animator* machine = stateMachine.Get()) machine->SetBool(movingFlag, false);
  // Closes the remaining 0.3 degrees or less that the loop's tolerance allows.
  if (engine::GameObject* object = hand.Get()) object->transform().SetRotation(goal);
}

}  // namespace orvo
