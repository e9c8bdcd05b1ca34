#pragma once
// An engine with one scene made in code, for the puzzles' tests: objects, animators playing
// controllers the test writes down, and frames of a fixed step.
#include <cmath>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"

namespace orvo::test {

inline engine::AnimatorParameterData Parameter(std::string name, engine::AnimatorParameterType type) {
  engine::AnimatorParameterData p;
  p.name = std::move(name);
  p.type = type;
  return p;
}

// A layer of states of a second each that do not loop; the first is the default.
inline engine::AnimatorLayerData Layer(std::string name, const std::vector<std::string>& states,
                                       std::vector<engine::AnimatorTransitionData> transitions = {}) {
  engine::AnimatorLayerData layer;
  layer.name = std::move(name);
  for (const std::string& state : states) layer.states.push_back({state, 1, false, 1, {}});
  layer.transitions = std::move(transitions);
  return layer;
}

inline engine::AnimatorTransitionData Transition(std::string from, std::string to,
                                                 std::vector<engine::AnimatorConditionData> conditions) {
  engine::AnimatorTransitionData t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  return t;
}

struct PuzzleStage {
  static constexpr float kFrame = 1.0f / 60;

  engine::Engine engine;
  engine::Scene& scene = engine.scenes().CreateScene("Puzzle");
  // Animators keep pointers into their controllers.
  std::deque<engine::AnimatorControllerData> controllers;

  engine::GameObject& Object(const std::string& name) { return scene.CreateObject(name); }

  engine::Animator& AnimatorOn(engine::GameObject& object, engine::AnimatorControllerData controller) {
    controllers.push_back(std::move(controller));
    engine::Animator& animator = object.AddComponent<engine::Animator>();
    animator.SetController(&controllers.back());
    return animator;
  }
  engine::Animator& AnimatorNamed(const std::string& name, engine::AnimatorControllerData controller) {
    return AnimatorOn(Object(name), std::move(controller));
  }

  void Frames(int count, float step = kFrame) {
    for (int i = 0; i < count; ++i) engine.Tick(step);
  }
  // Frames until `seconds` more of game time have passed.
  void RunFor(double seconds, float step = kFrame) {
    const double until = engine.time().time + seconds - 1e-9;
    while (engine.time().time < until) engine.Tick(step);
  }
};

// The angle about z a transform's local rotation reads.
inline float LocalZ(const engine::GameObject& object) { return object.transform().localEulerAngles().z; }

// The short way from one angle to another, in degrees.
inline float AngleBetween(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

}  // namespace orvo::test
