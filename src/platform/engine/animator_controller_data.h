#pragma once
// What an animator controller says, as plain data: parameters with their defaults and, per layer,
// the states and the transitions between them. Content builds it from an AnimatorController
// record; tests and tools may build it by hand. The Animator checks nothing beyond skipping what
// it cannot resolve, so content validates it when loading.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvo::engine {

// The hash animators use for parameter and state names: FNV-1a, 32 bits, over the name's bytes,
// read as a signed int. Fixed for good, since content and saved games may hold its values. A
// state's short-name hash is that of its name; its full-path hash that of "<layer>.<state>".
constexpr int AnimatorHash(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (const char c : text) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameterData {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;  // Bool parameters and triggers (a trigger set from the start)
};

// True/False test a Bool, Set a Trigger; the comparisons test an Int or a Float against the
// threshold.
enum class AnimatorConditionMode { True, False, Set, Greater, Less, Equals, NotEqual };

struct AnimatorConditionData {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::True;
  float threshold = 0;
};

// A named moment of a state (a footstep in a walk), told to the animator's observers whenever
// playback passes it.
struct AnimationEventData {
  std::string functionName;
  float time = 0;  // seconds into one loop of the state at speed 1, 0 to the state's length
  // What the receiver is told along with the name (which of several screens, say); may be empty.
  std::string stringParameter{};
};

struct AnimatorStateData {
  std::string name;
  float length = 1;  // seconds of one loop at speed 1
  bool loop = false;
  float speed = 1;
  std::vector<AnimationEventData> events;
  // A Float parameter that multiplies `speed`; empty for none.
  std::string speedParameter = {};
};

// A transition whose `from` is this leaves whatever state the layer is in.
inline constexpr std::string_view kAnyAnimatorState = "Any";

struct AnimatorTransitionData {
  std::string from;
  std::string to;
  std::vector<AnimatorConditionData> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;  // normalized time of `from`
  float duration = 0;  // seconds of the blend into `to`
};

struct AnimatorLayerData {
  std::string name;
  float weight = 1;
  std::vector<AnimatorStateData> states;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorTransitionData> transitions;
};

struct AnimatorControllerData {
  std::vector<AnimatorParameterData> parameters;
  std::vector<AnimatorLayerData> layers;
};

}  // namespace orvo::engine
