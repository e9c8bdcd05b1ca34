#pragma once
// The remembered state of an animator: its parameters, the weights of its layers after the first
// and the state each layer is in, as three strings of entries each followed by "|":
//
//   parameterData    one entry per parameter, in the controller's order: a float or an int as
//                    its number, a bool as "1" or "0", a trigger as "0";
//   layerWeightData  the weight of each layer from the second on (empty with one layer);
//   stateData        per layer, the state it is in (the one it is entering during a transition)
//                    as "<short-name hash>,<normalized time>"; a time above 1 is kept as its
//                    fraction for a looping state and as 1 for any other.
//
// The table stores the plain JSON of the record:
//   {"parameterData":"0.5|3|1|0|","layerWeightData":"","stateData":"-1234567,0.25|"}
// Numbers are written in the one fixed form of the save's state strings, whatever the locale.
#include <string>
#include <string_view>

namespace orvo {

namespace engine {
class Animator;
}  // namespace engine

struct AnimatorData {
  // What ends each entry of the three strings.
  static constexpr char PIPE = '|';

  std::string parameterData;
  std::string layerWeightData;
  std::string stateData;

  // An animator without layers (none bound), or none at all (already destroyed), is
  // OrvoEngineException "Animator has 0 layers, but should have at least 1. This is a developer
  // error. Maybe it's saving state after the animator was already destroyed.".
  static AnimatorData Of(const engine::Animator* animator);
  // Applies, by position, each entry that is present, not empty and reads: parameters (triggers
  // are skipped), the weights from the second layer on, and the state of each layer, played at
  // its normalized time. The rest of the animator is left alone.
  void ApplyTo(engine::Animator& animator) const;

  std::string ToJson() const;
  // A missing string reads as empty. Text that is not such a record is std::invalid_argument.
  static AnimatorData FromJson(std::string_view json);
};

}  // namespace orvo
