/*
 * Checks a puzzle's animator against expected name and type pairs by searching the parameters
 * authored in its controller, not the values of the running state machine. CheckParameters asks
 * HasParameter about each pair and carries on after a miss, so one run reports everything that is
 * absent.
 */
#include "game/puzzle_parameters.h"

#include <string>

#include <fmt/format.h>

#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace orvo {

namespace {

std::string_view TypeName(engine::AnimatorParameterType type) {
  switch (type) {
    case engine::AnimatorParameterType::Float: return "Float";
    case engine::AnimatorParameterType::Int: return "Int";
    case engine::AnimatorParameterType::Bool: return "Bool";
    case engine::AnimatorParameterType::Trigger: return "Trigger";
  }
  return "?";
}

}  // namespace

// Name and type must both match: a Float `Level` does not satisfy an expected Int `Level`. Without
// an animator or controller the answer is false.
bool HasParameter(const engine::Animator* animator, ExpectedParameter parameter) {
  const engine::AnimatorControllerData* controller = animator ? animator->controller() : nullptr;
  if (!controller) return false;
  for (const engine::AnimatorParameterData& p : controller->parameters)
    if (p.name == parameter.name && p.type == parameter.type) return true;
  return false;
}

bool CheckParameters(const engine::Component& puzzle, const engine::Animator* animator, std::string_view field,
                     std::initializer_list<ExpectedParameter> parameters) {
  const std::string who = fmt::format("{} on `{}`", puzzle.TypeName(), puzzle.gameObject().Path());
  // Returning here keeps one cause from being logged once per parameter, and lets the loop below
  // dereference the animator.
  if (!animator || !animator->controller()) {
    log::Error(fmt::format("{}: `{}` has no animator with a controller.", who, field));
    return false;
  }
  bool all = true;
  for (const ExpectedParameter& p : parameters) {
    if (HasParameter(animator, p)) continue;
    all = false;
    log::Error(fmt::format("{}: the animator of `{}` (`{}`) has no {} parameter `{}`.", who,
                           animator->gameObject().Path(), field, TypeName(p.type), p.name));
  }
  return all;
}

}  // namespace orvo
