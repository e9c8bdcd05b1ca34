#pragma once
// The two gas bottles' gauges, fuel and air. A pump kicks its needle to the pump's force in
// degrees per second; every second the needle loses its deflation speed, so it slows, turns and
// falls back, resting at its stops (50 and 310 degrees about z, the arc between them through 180
// being the gauge). Every frame the needles' angles go to the puzzle's state machine and to the
// flame's animator as "FuelLevel" and "AirLevel".
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace orvo {

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class GasBottlesFuelPointerController final : public engine::Component {
 public:
  static constexpr std::string_view kFuelLevel = "FuelLevel";
  static constexpr std::string_view kAirLevel = "AirLevel";
  // The gauge's ends, degrees about z: a pumped needle turns towards the low one.
  static constexpr float kFullStop = 50;
  static constexpr float kEmptyStop = 310;

  explicit GasBottlesFuelPointerController(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "GasBottlesFuelPointerController"; }

  engine::Handle<engine::Animator> stateMachine;
  engine::Handle<engine::Animator> flameController;
  engine::Handle<engine::Transform> fuelPointerPivot;
  engine::Handle<engine::Transform> airPointerPivot;
  float fuelRotationSpeed = 0;
  float airRotationSpeed = 0;
  float pumpFuelForce = 200;
  float pumpAirForce = 200;
  float fuelDeflationSpeed = 10;
  float airDeflationSpeed = 10;
  bool stopPointersStill = false;

  // The pumps.
  void RotateTheFuelPointer();
  void RotateTheAirPointer();
  // Freezes both needles for good.
  void StopThePointers();

  void FuelPointerCalculate();
  void AirPointerCalculate();

  // The console command "GasBottles" logs this: "Gas bottles `Gas Bottles`: fuel needle at 120.5
  // degrees turning at -40.0 a second, air needle at 310.0 degrees at rest."
  std::string Describe() const;

 protected:
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void PointerCalculate(engine::Transform* pivot, float& rotationSpeed, float force, float deflationSpeed,
                        std::string_view parameter);

  bool machineHears_ = false;
  bool flameHears_ = false;
};

}  // namespace orvo
