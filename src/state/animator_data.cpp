/*
 * Captures an animator's parameters, layer weights and playing states as three strings of
 * PIPE-ended entries, and puts them back on an animator later. Parameter and weight entries carry
 * no names: position alone ties an entry to its parameter or layer, so Of and ApplyTo must walk
 * them in the same order. ToJson and FromJson carry the three strings as they are, without looking
 * inside them.
 */
#include "state/animator_data.h"

#include <cmath>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "framework/exceptions.h"
#include "platform/engine/animator.h"
#include "platform/savefile/state_numbers.h"
#include "state/remember_text.h"
#include "state/saved_record.h"

namespace orvo {

namespace {

using Json = nlohmann::ordered_json;
using engine::AnimatorParameterType;
namespace numbers = savefile;

// The empty list is static so that the returned reference stays valid for an animator without a
// controller.
const std::vector<engine::AnimatorParameterData>& ParametersOf(const engine::Animator& animator) {
  static const std::vector<engine::AnimatorParameterData> none;
  return animator.controller() ? animator.controller()->parameters : none;
}

// Where a layer's playback stands, as it is worth keeping: the loops played so far are not.
float KeptTime(const engine::AnimatorStateInfo& state) {
  const float time = state.normalizedTime;
  // Times up to 1 pass unchanged, and so does NaN, which fails the comparison. Past 1, a looping
  // state at 2.25 keeps 0.25, while one that does not loop is held at its end, 1.
  if (!(time > 1)) return time;
  return state.loop ? time - std::floor(time) : 1.0f;
}

}  // namespace

AnimatorData AnimatorData::Of(const engine::Animator* animatorOrNull) {
  if (!animatorOrNull || animatorOrNull->layerCount() == 0)
    throw OrvoEngineException(
        "Animator has 0 layers, but should have at least 1. This is a developer error. Maybe it's saving state after "
        "the animator was already destroyed.");
  const engine::Animator& animator = *animatorOrNull;
  AnimatorData data;
  for (const engine::AnimatorParameterData& parameter : ParametersOf(animator)) {
    const int id = engine::AnimatorHash(parameter.name);
    switch (parameter.type) {
      case AnimatorParameterType::Float:
        data.parameterData += numbers::FormatFloat(animator.GetFloat(id));
        break;
      case AnimatorParameterType::Int:
        data.parameterData += numbers::FormatInt(animator.GetInteger(id));
        break;
      case AnimatorParameterType::Bool:
        data.parameterData += animator.GetBool(id) ? "1" : "0";
        break;
      // A trigger's state is not saved; the "0" only holds its place so that later parameters keep
      // their positions.
      case AnimatorParameterType::Trigger:
        data.parameterData += "0";
        break;
    }
    data.parameterData += PIPE;
  }
  // Starts at layer 1, so the base layer's weight is not kept and entry 0 belongs to layer 1.
  for (int layer = 1; layer < animator.layerCount(); ++layer)
    data.layerWeightData += numbers::FormatFloat(animator.GetLayerWeight(layer)) + PIPE;
  for (int layer = 0; layer < animator.layerCount(); ++layer) {
    // A layer caught in mid-transition is saved as the state it is heading for, so restoring lands
    // there and does not replay the blend.
    const engine::AnimatorStateInfo state = animator.IsInTransition(layer)
                                                ? animator.GetNextAnimatorStateInfo(layer)
                                                : animator.GetCurrentAnimatorStateInfo(layer);
    data.stateData += numbers::FormatInt(state.shortNameHash) + "," + numbers::FormatFloat(KeptTime(state)) + PIPE;
  }
  return data;
}

void AnimatorData::ApplyTo(engine::Animator& animator) const {
  const std::vector<std::string_view> parameters = SplitAt(parameterData, PIPE);
  const auto& declared = ParametersOf(animator);
  // Stops at the shorter list: declared parameters beyond the saved entries keep their current
  // values, and surplus entries are ignored. An empty or unparsable number likewise leaves its
  // parameter alone.
  for (std::size_t i = 0; i < declared.size() && i < parameters.size(); ++i) {
    const std::string_view entry = parameters[i];
    if (entry.empty()) continue;
    const int id = engine::AnimatorHash(declared[i].name);
    switch (declared[i].type) {
      case AnimatorParameterType::Float:
        if (const auto value = numbers::ParseFloat(entry)) animator.SetFloat(id, *value);
        break;
      case AnimatorParameterType::Int:
        if (const auto value = numbers::ParseInt32(entry)) animator.SetInteger(id, *value);
        break;
      case AnimatorParameterType::Bool:
        animator.SetBool(id, entry == "1");
        break;
      case AnimatorParameterType::Trigger:
        break;
    }
  }

  const std::vector<std::string_view> weights = SplitAt(layerWeightData, PIPE);
  for (int layer = 1; layer < animator.layerCount(); ++layer) {
    // Undoes the shift made when saving: layer 1 reads entry 0.
    const auto index = static_cast<std::size_t>(layer - 1);
    if (index >= weights.size() || weights[index].empty()) continue;
    if (const auto weight = numbers::ParseFloat(weights[index])) animator.SetLayerWeight(layer, *weight);
  }

  const std::vector<std::string_view> states = SplitAt(stateData, PIPE);
  for (int layer = 0; layer < animator.layerCount(); ++layer) {
    const auto index = static_cast<std::size_t>(layer);
    if (index >= states.size()) break;
    const std::vector<std::string_view> parts = SplitAt(states[index], ',');
    // An entry needs both hash and time, as in "123,0.25"; a layer whose entry lacks either, or
    // has one that does not parse, keeps playing what it was.
    if (parts.size() < 2) continue;
    const auto hash = numbers::ParseInt32(parts[0]);
    const auto time = numbers::ParseFloat(parts[1]);
    if (hash && time) animator.Play(*hash, layer, *time);
  }
}

std::string AnimatorData::ToJson() const {
  Json json = Json::object();
  json["parameterData"] = parameterData;
  json["layerWeightData"] = layerWeightData;
  json["stateData"] = stateData;
  return json.dump();
}

AnimatorData AnimatorData::FromJson(std::string_view text) {
  constexpr SavedRecordForm form{"Animator state", R"({"parameterData":"…","layerWeightData":"…","stateData":"…"})"};
  const Json json = form.Parse(text);
  AnimatorData data;
  // A missing or null key leaves the field empty, and ApplyTo then restores nothing for that part.
  // A value of another type is reported through `form.Malformed` with its key and content.
  const auto read = [&](const char* key, std::string& field) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    if (!it->is_string()) form.Malformed(std::string("\"") + key + "\" is " + it->dump());
    field = it->get<std::string>();
  };
  read("parameterData", data.parameterData);
  read("layerWeightData", data.layerWeightData);
  read("stateData", data.stateData);
  return data;
}

}  // namespace orvo
