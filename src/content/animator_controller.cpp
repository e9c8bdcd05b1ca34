/*
 * Turns the JSON of an animator controller into engine data and stops at the first problem, naming
 * the exact path of the field. ReadAnimatorController clears the data, reads the parameters, then
 * hands the layers one by one to ReadLayer, which reads states before transitions and leaves
 * conditions to ReadCondition. That order matters: speed parameters and conditions are looked up
 * among the parameters already stored, and transitions among the states of their own layer. A
 * Walker carries the reader through these steps and checks the JSON types. A failure leaves the
 * data partly filled.
 */
#include "content/animator_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/field_reader.h"
#include "content/json_file.h"

namespace orvo::content {

namespace {
using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;

// Walks nested plain objects the field reader has no type for, failing at their exact paths.
class Walker {
 public:
  explicit Walker(FieldReader& reader) : reader_(reader) {}

  // Being noreturn, it lets callers use a pointer or iterator straight after the check that would
  // have failed on it.
  [[noreturn]] void Fail(const std::string& path, std::string problem) const { reader_.Fail(path, std::move(problem)); }

  // Returns a reference into `parent`, or to one shared empty list when an optional key is
  // missing, so callers can loop without a null check but must keep `parent` alive. An element
  // that is not an object fails here, which is why callers look up keys in the elements without
  // testing them first.
  const Json& List(const Json& parent, const std::string& key, const std::string& path, bool required) const {
    static const Json empty = Json::array();
    const Json* v = Find(parent, key, path, required);
    if (!v) return empty;
    if (!v->is_array()) Fail(path, "expected a list, got " + std::string(v->type_name()));
    for (std::size_t i = 0; i < v->size(); ++i)
      if (!(*v)[i].is_object()) Fail(path + "[" + std::to_string(i) + "]", "expected an object");
    return *v;
  }
  // The fallback stands in for a missing key; a string written as empty comes back empty. `at` is
  // a path prefix that already ends in its dot.
  std::string String(const Json& o, const std::string& key, const std::string& at, bool required,
                     std::string fallback = "") const {
    const Json* v = Find(o, key, at + key, required);
    if (!v) return fallback;
    if (!v->is_string()) Fail(at + key, "expected a string");
    return v->get<std::string>();
  }
  float Number(const Json& o, const std::string& key, const std::string& at, float fallback) const {
    const Json* v = Find(o, key, at + key, false);
    if (!v) return fallback;
    if (!v->is_number()) Fail(at + key, "expected a number");
    // Checked on the parsed number, before the cast, because converting a double outside the range
    // of float is undefined.
    if (auto problem = FloatRangeProblem(*v)) Fail(at + key, *problem);
    return static_cast<float>(v->get<double>());
  }
  bool Bool(const Json& o, const std::string& key, const std::string& at, bool fallback) const {
    const Json* v = Find(o, key, at + key, false);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(at + key, "expected true or false");
    return v->get<bool>();
  }
  // Every key of `o` must be one of `known`.
  void Only(const Json& o, const std::string& at, std::initializer_list<const char*> known) const {
    for (const auto& item : o.items()) {
      const std::string& key = item.key();
      if (std::none_of(known.begin(), known.end(), [&key](const char* k) { return key == k; }))
        Fail(at + key, "unknown field");
    }
  }

 private:
  // Null means that an optional key is missing. A key written as null is found, so it reaches the
  // caller's type check and fails there. The pointer leads into `o`.
  const Json* Find(const Json& o, const std::string& key, const std::string& path, bool required) const {
    const auto it = o.find(key);
    if (it == o.end()) {
      if (required) Fail(path, "required field is missing");
      return nullptr;
    }
    return &*it;
  }
  FieldReader& reader_;
};

// Makes the prefix for the fields of one element, trailing dot included: "layers[0].states" and 2
// give "layers[0].states[2].", to which a key is then appended.
std::string At(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]."; }

// The comparison is case-sensitive, so "float" is refused. No return follows the last line because
// Fail does not come back.
AnimatorParameterType ParameterType(const Walker& w, const std::string& text, const std::string& path) {
  if (text == "Float") return AnimatorParameterType::Float;
  if (text == "Int") return AnimatorParameterType::Int;
  if (text == "Bool") return AnimatorParameterType::Bool;
  if (text == "Trigger") return AnimatorParameterType::Trigger;
  w.Fail(path, "unknown parameter type `" + text + "`; one of Float, Int, Bool, Trigger");
}

void ReadParameters(const Walker& w, const Json& list, engine::AnimatorControllerData& data) {
  std::set<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& p = list[i];
    const std::string at = At("parameters", i);
    w.Only(p, at, {"name", "type", "default"});
    engine::AnimatorParameterData param;
    param.name = w.String(p, "name", at, true);
    // Conditions find a parameter by name and take the first match, so a second one of the same
    // name could not be reached.
    if (!names.insert(param.name).second) w.Fail(at + "name", "a second parameter called `" + param.name + "`");
    param.type = ParameterType(w, w.String(p, "type", at, true), at + "type");
    // The type decides what `default` may be, so it has to be read first: 1.5 suits a Float but
    // fails for an Int, and a Trigger takes true or false.
    switch (param.type) {
      case AnimatorParameterType::Float: param.defaultFloat = w.Number(p, "default", at, 0); break;
      case AnimatorParameterType::Int: {
        // Reading a const Json with [] requires the key to exist, hence the test with contains.
        const Json* v = p.contains("default") ? &p["default"] : nullptr;
        if (v && !v->is_number_integer()) w.Fail(at + "default", "expected an integer");
        // Without this check the cast below would turn an integer such as 3000000000, which is
        // above the limit of a 32-bit int, into a different number.
        if (v)
          if (auto problem = IntegerRangeProblem(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
            w.Fail(at + "default", *problem);
        param.defaultInt = v ? static_cast<int>(v->get<std::int64_t>()) : 0;
        break;
      }
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger: param.defaultBool = w.Bool(p, "default", at, false); break;
    }
    data.parameters.push_back(std::move(param));
  }
}

engine::AnimatorConditionData ReadCondition(const Walker& w, const Json& c, const std::string& at,
                                    const engine::AnimatorControllerData& data) {
  w.Only(c, at, {"parameter", "mode", "threshold"});
  engine::AnimatorConditionData condition;
  condition.parameter = w.String(c, "parameter", at, true);
  const auto it = std::find_if(data.parameters.begin(), data.parameters.end(),
                               [&](const engine::AnimatorParameterData& p) { return p.name == condition.parameter; });
  if (it == data.parameters.end()) w.Fail(at + "parameter", "no parameter is called `" + condition.parameter + "`");
  // A missing mode means Set for a trigger and True for the other types. For an Int or Float,
  // "True" matches no row whose `bools` is false, so a condition on a number has to name its mode.
  const std::string mode = w.String(c, "mode", at, false, it->type == AnimatorParameterType::Trigger ? "Set" : "True");
  struct Named {
    const char* name;
    AnimatorConditionMode mode;
    bool bools;  // for Bool parameters, else for Int and Float
  };
  static constexpr Named kModes[] = {
      {"True", AnimatorConditionMode::True, true},       {"False", AnimatorConditionMode::False, true},
      {"Greater", AnimatorConditionMode::Greater, false}, {"Less", AnimatorConditionMode::Less, false},
      {"Equals", AnimatorConditionMode::Equals, false},   {"NotEqual", AnimatorConditionMode::NotEqual, false}};
  if (it->type == AnimatorParameterType::Trigger) {
    if (mode != "Set") w.Fail(at + "mode", "a trigger's condition is `Set`, got `" + mode + "`");
    condition.mode = AnimatorConditionMode::Set;
  } else {
    const bool isBool = it->type == AnimatorParameterType::Bool;
    // Name and kind must both match: "Greater" on a Bool finds no row and fails, although the name
    // is in the table.
    const auto m = std::find_if(std::begin(kModes), std::end(kModes),
                                [&](const Named& n) { return mode == n.name && n.bools == isBool; });
    if (m == std::end(kModes))
      w.Fail(at + "mode", "`" + mode + "` does not test " + (isBool ? "a Bool (True or False)" :
                                                               "a number (Greater, Less, Equals or NotEqual)"));
    condition.mode = m->mode;
  }
  // Read whatever the parameter's type is, so a threshold given for a Bool or Trigger is accepted
  // and stored as well.
  condition.threshold = w.Number(c, "threshold", at, 0);
  return condition;
}

// Needs the controller's parameters in `data` already. The layer is built in a local and appended
// at the end, after its own checks have passed.
void ReadLayer(const Walker& w, const Json& l, const std::string& at, engine::AnimatorControllerData& data) {
  w.Only(l, at, {"name", "weight", "states", "defaultState", "transitions"});
  engine::AnimatorLayerData layer;
  layer.name = w.String(l, "name", at, true);
  layer.weight = w.Number(l, "weight", at, 1);
  // Written as a negated range so that a NaN, for which both comparisons are false, would be
  // refused too.
  if (!(layer.weight >= 0 && layer.weight <= 1)) w.Fail(at + "weight", "a layer's weight is from 0 to 1");
  const Json& states = w.List(l, "states", at + "states", true);
  if (states.empty()) w.Fail(at + "states", "a layer needs at least one state");
  std::set<std::string> names;
  for (std::size_t i = 0; i < states.size(); ++i) {
    const std::string sat = At(at + "states", i);
    w.Only(states[i], sat, {"name", "length", "loop", "speed", "speedParameter", "events"});
    engine::AnimatorStateData state;
    state.name = w.String(states[i], "name", sat, true);
    if (!names.insert(state.name).second) w.Fail(sat + "name", "a second state called `" + state.name + "`");
    state.length = w.Number(states[i], "length", sat, 1);
    if (!(state.length > 0)) w.Fail(sat + "length", "a state lasts more than 0 seconds");
    state.loop = w.Bool(states[i], "loop", sat, false);
    // No limit applies here: zero and negative speeds pass.
    state.speed = w.Number(states[i], "speed", sat, 1);
    state.speedParameter = w.String(states[i], "speedParameter", sat, false);
    if (!state.speedParameter.empty()) {
      const auto it = std::find_if(data.parameters.begin(), data.parameters.end(),
                                   [&](const engine::AnimatorParameterData& p) { return p.name == state.speedParameter; });
      // The type counts as well as the name, so an Int parameter with the right name is refused.
      if (it == data.parameters.end() || it->type != AnimatorParameterType::Float)
        w.Fail(sat + "speedParameter", "no Float parameter is called `" + state.speedParameter + "`");
    }
    const Json& events = w.List(states[i], "events", sat + "events", false);
    for (std::size_t e = 0; e < events.size(); ++e) {
      const std::string eat = At(sat + "events", e);
      w.Only(events[e], eat, {"function", "time", "parameter"});
      engine::AnimationEventData event;
      event.functionName = w.String(events[e], "function", eat, true);
      event.time = w.Number(events[e], "time", eat, 0);
      event.stringParameter = w.String(events[e], "parameter", eat, false);
      // The length is read before the events because it is their upper bound. A state without a
      // written length has 1, so an event at 1 passes and one at 1.5 fails.
      if (!(event.time >= 0 && event.time <= state.length))
        w.Fail(eat + "time", "an event lies within its state, from 0 to its length");
      state.events.push_back(std::move(event));
    }
    layer.states.push_back(std::move(state));
  }
  // Used once the loop above has collected all the names, so a transition may name a state from
  // anywhere in the layer's list.
  const auto known = [&names](const std::string& name) { return names.count(name) > 0; };
  // Calling front() is valid because an empty list of states was refused above.
  layer.defaultState = w.String(l, "defaultState", at, false, layer.states.front().name);
  if (!known(layer.defaultState))
    w.Fail(at + "defaultState", "the layer `" + layer.name + "` has no state `" + layer.defaultState + "`");
  const Json& transitions = w.List(l, "transitions", at + "transitions", false);
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const Json& t = transitions[i];
    const std::string tat = At(at + "transitions", i);
    w.Only(t, tat, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration"});
    engine::AnimatorTransitionData transition;
    transition.from = w.String(t, "from", tat, true);
    // The any-state name is let through for `from`; `to` gets no such exception, since a
    // transition has to end in a definite state.
    if (transition.from != engine::kAnyAnimatorState && !known(transition.from))
      w.Fail(tat + "from", "the layer `" + layer.name + "` has no state `" + transition.from + "`");
    transition.to = w.String(t, "to", tat, true);
    if (!known(transition.to)) w.Fail(tat + "to", "the layer `" + layer.name + "` has no state `" + transition.to + "`");
    const Json& conditions = w.List(t, "conditions", tat + "conditions", false);
    for (std::size_t c = 0; c < conditions.size(); ++c)
      transition.conditions.push_back(ReadCondition(w, conditions[c], At(tat + "conditions", c), data));
    transition.hasExitTime = w.Bool(t, "hasExitTime", tat, false);
    // Exit time and duration are checked even when `hasExitTime` is false, and neither has an
    // upper limit.
    transition.exitTime = w.Number(t, "exitTime", tat, 1);
    if (!(transition.exitTime >= 0)) w.Fail(tat + "exitTime", "an exit time is 0 or more");
    transition.duration = w.Number(t, "duration", tat, 0);
    if (!(transition.duration >= 0)) w.Fail(tat + "duration", "a duration is 0 seconds or more");
    // With neither an exit time nor a condition, nothing would determine when the transition is
    // taken.
    if (!transition.hasExitTime && transition.conditions.empty())
      w.Fail(tat + "conditions", "a transition without an exit time needs a condition");
    layer.transitions.push_back(std::move(transition));
  }
  data.layers.push_back(std::move(layer));
}

// An empty field becomes a null Json. The caller takes that as no parameters, while for layers
// List refuses it as not being a list.
Json ParseField(const PendingField& field) { return field.empty() ? Json() : Json::parse(field.json); }
}  // namespace

void ReadAnimatorController(AnimatorController& controller, FieldReader& reader) {
  PendingField parameters;
  PendingField layers;
  reader.Read("parameters", parameters);
  reader.Required("layers", layers);
  const Walker w(reader);
  engine::AnimatorControllerData& data = controller.data;
  // The readers append to the lists in `data`, so anything left from before would mix with the new
  // content.
  data = {};
  const Json parameterList = ParseField(parameters);
  if (!parameterList.is_null()) {
    if (!parameterList.is_array()) w.Fail("parameters", "expected a list");
    // List looks up a key in an object, so the bare list is wrapped in one under its own name and
    // gets the same check of its elements as nested lists.
    const Json wrapped = {{"parameters", parameterList}};
    ReadParameters(w, w.List(wrapped, "parameters", "parameters", true), data);
  }
  // Kept in a variable because `list` refers into it for the whole loop.
  const Json layerList = {{"layers", ParseField(layers)}};
  const Json& list = w.List(layerList, "layers", "layers", true);
  if (list.empty()) w.Fail("layers", "a controller needs at least one layer");
  std::set<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = At("layers", i);
    ReadLayer(w, list[i], at, data);
    // Compared after ReadLayer has stored the layer, because the name is then found in `data`.
    if (!names.insert(data.layers.back().name).second)
      w.Fail(at + "name", "a second layer called `" + data.layers.back().name + "`");
  }
}

}  // namespace orvo::content
