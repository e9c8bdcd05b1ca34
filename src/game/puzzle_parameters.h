#pragma once
// The animator parameters a puzzle reads and writes by name. An authored state machine that lacks
// one would only warn at every use (the gauges write theirs every frame), so each puzzle checks
// its animators once as it starts and names what is missing.
#include <initializer_list>
#include <string_view>

#include "platform/engine/animator_controller_data.h"

namespace orvo {

namespace engine {
class Animator;
class Component;
}  // namespace engine

struct ExpectedParameter {
  std::string_view name;
  engine::AnimatorParameterType type;
};

// Whether the animator's controller has the parameter, of that type.
bool HasParameter(const engine::Animator* animator, ExpectedParameter parameter);

// Logs an error for every parameter the animator of `field` lacks, naming the puzzle's object,
// the animator's object and the parameter; an animator not there at all is one error. True when
// nothing is missing.
bool CheckParameters(const engine::Component& puzzle, const engine::Animator* animator, std::string_view field,
                     std::initializer_list<ExpectedParameter> parameters);

}  // namespace orvo
