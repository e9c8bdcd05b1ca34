/*
 * Turns two gauge needles each frame and reports their angles to two animators. A pump call only
 * sets a speed; the next Update lowers that speed, turns the needle within its stops and sends the
 * new angle. Both needles go through PointerCalculate, which takes the speed by reference, so each
 * keeps its own between frames. Start has to run first, because it decides which animators are
 * sent anything.
 */
#include "game/gas_bottles_fuel_pointer_controller.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/puzzle_parameters.h"
#include "game/puzzle_readout.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace orvo {

void GasBottlesFuelPointerController::Start() {
  using Type = engine::AnimatorParameterType;
  machineHears_ = CheckParameters(*this, stateMachine.Get(), "stateMachine",
                                  {{kFuelLevel, Type::Float}, {kAirLevel, Type::Float}});
  flameHears_ = CheckParameters(*this, flameController.Get(), "flameController",
                                {{kFuelLevel, Type::Float}, {kAirLevel, Type::Float}});
  RegisterReadout(*this, "GasBottles", "Logs where the gas bottles' gauge needles stand and how fast they turn.",
                  [this] { return Describe(); });
}

void GasBottlesFuelPointerController::OnDestroy() { UnregisterReadout(*this, "GasBottles"); }

std::string GasBottlesFuelPointerController::Describe() const {
  const auto needle = [](const engine::Handle<engine::Transform>& pivot, float speed) {
    const engine::Transform* transform = pivot.Get();
    if (!transform) return std::string("missing");
    // Adding 0.0f turns a negative zero into plain zero, so it is not printed as -0.0.
    const std::string at = fmt::format("at {:.1f} degrees", transform->localEulerAngles().z + 0.0f);
    return speed == 0 ? at + " at rest" : fmt::format("{} turning at {:.1f} a second", at, speed);
  };
  return fmt::format("Gas bottles `{}`: fuel needle {}, air needle {}{}.", gameObject().name(),
                     needle(fuelPointerPivot, fuelRotationSpeed), needle(airPointerPivot, airRotationSpeed),
                     stopPointersStill ? ", both stopped" : "");
}

void GasBottlesFuelPointerController::RotateTheFuelPointer() { fuelRotationSpeed = pumpFuelForce; }

void GasBottlesFuelPointerController::RotateTheAirPointer() { airRotationSpeed = pumpAirForce; }

void GasBottlesFuelPointerController::StopThePointers() { stopPointersStill = true; }

void GasBottlesFuelPointerController::Update() {
  FuelPointerCalculate();
  AirPointerCalculate();
}

void GasBottlesFuelPointerController::FuelPointerCalculate() {
  PointerCalculate(fuelPointerPivot.Get(), fuelRotationSpeed, pumpFuelForce, fuelDeflationSpeed, kFuelLevel);
}

void GasBottlesFuelPointerController::AirPointerCalculate() {
  PointerCalculate(airPointerPivot.Get(), airRotationSpeed, pumpAirForce, airDeflationSpeed, kAirLevel);
}

void GasBottlesFuelPointerController::PointerCalculate(engine::Transform* pivot, float& rotationSpeed, float force,
                                                       float deflationSpeed, std::string_view parameter) {
  const float dt = engine().time().deltaTime;
  const float limit = std::fabs(force);
  // With force 200 and deflation 10, a frame of 0.1 s takes a freshly pumped speed from 200 to
  // 199. The absolute value keeps the lower bound from rising above the upper one, which
  // std::clamp requires.
  rotationSpeed = std::clamp(rotationSpeed - deflationSpeed * dt, -limit, limit);
  if (!pivot) return;
  const float angle = pivot->localEulerAngles().z;
  // Catches a needle already beyond a stop, by rounding for instance, and keeps it from going
  // further out; turning back inwards is still allowed.
  if ((angle > kEmptyStop && rotationSpeed < 0) || (angle < kFullStop && rotationSpeed > 0)) rotationSpeed = 0;
  // Repeated each frame, so a pump pressed after the stop brings no movement; the angles are still
  // sent.
  if (stopPointersStill) rotationSpeed = 0;
  // About the backward axis: a positive speed lowers the angle. A turn that would carry the
  // needle past a stop leaves it resting on the stop instead.
  float turn = rotationSpeed * dt;
  // At 52 degrees with a turn of 4 the needle would reach 48, so the turn is cut to 2 and it lands
  // on 50.
  if (angle >= kFullStop && angle - turn < kFullStop) {
    turn = angle - kFullStop;
    rotationSpeed = 0;
  } else if (angle <= kEmptyStop && angle - turn > kEmptyStop) {
    turn = angle - kEmptyStop;
    rotationSpeed = 0;
  }
  if (turn != 0) pivot->SetLocalRotation(pivot->localRotation() * engine::Quaternion::Euler({0, 0, -turn}));
  // Read again after the turn, so the animators get the needle's new place.
  const float level = pivot->localEulerAngles().z;
  // Reported once as the gauges started; not again every frame.
  if (engine::Animator* machine = stateMachine.Get(); machine && machineHears_) machine->SetFloat(parameter, level);
  if (engine::Animator* flame = flameController.Get(); flame && flameHears_) flame->SetFloat(parameter, level);
}

}  // namespace orvo
