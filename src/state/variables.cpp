/*
 * Keeps the variable values that differ from their catalogue's defaults, and reads and writes them
 * as saved JSON. A set needs InitializeEmpty with a catalogue, or a successful Load, before values
 * can change. GetState asks the stored list first and falls back to the catalogue, while SetState
 * erases a state that returns to its default. Load parses the text into a wrapper, checks its
 * states against the catalogue and swaps the list in last; Serialize writes that list in its
 * stored order.
 */
#include "state/variables.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "framework/exceptions.h"
#include "platform/engine/json_text.h"
#include "platform/log/log.h"
#include "state/requirement.h"
#include "state/saved_record.h"
#include "state/variable_catalogue.h"

namespace orvo {

namespace {

using Json = nlohmann::json;
using Wrapper = Variables::VariableStatesWrapper;

constexpr std::string_view kListKey = "variableStates";

std::string Describe(const Json& value) { return engine::JsonExcerpt(value, 60); }

[[noreturn]] void Malformed(const std::string& where, const std::string& problem) {
  throw std::invalid_argument("Malformed variable states" + (where.empty() ? "" : " at `" + where + "`") + ": " +
                              problem);
}

// Names a spot for the error text: index 2 with "categoryId" gives `variableStates[2].categoryId`,
// and with an empty key just `variableStates[2]`.
std::string Place(std::size_t index, std::string_view key) {
  return std::string(kListKey) + "[" + std::to_string(index) + "]" + (key.empty() ? "" : ".") + std::string(key);
}

// An absent key reads as an empty string. For categoryId this does not pass unnoticed: the
// catalogue lookup in Load rejects it as blank.
std::string ReadString(const Json& state, const char* key, std::size_t index) {
  const auto it = state.find(key);
  if (it == state.end()) return {};
  if (!it->is_string()) Malformed(Place(index, key), "expected a string, got " + Describe(*it));
  return it->get<std::string>();
}

// Nothing (empty text or JSON null) gives no wrapper; an object without a list gives a wrapper
// without one. Keys it does not know are passed over, as the plain serializer does.
std::optional<Wrapper> Parse(std::string_view serialized) {
  // Blank text is not valid JSON, so it has to be caught before the parser sees it.
  if (serialized.find_first_not_of(" \t\n\r") == std::string_view::npos) return std::nullopt;
  Json root;
  try {
    root = engine::ParseJsonText<Json>(serialized);
  } catch (const engine::JsonTextError& e) {
    throw std::invalid_argument(std::string("Variable states are not valid JSON: ") + e.what());
  }
  if (root.is_null()) return std::nullopt;
  if (!root.is_object()) Malformed("", "expected an object, got " + Describe(root));
  Wrapper wrapper;
  const auto list = root.find(kListKey);
  if (list == root.end() || list->is_null()) return wrapper;
  if (!list->is_array()) Malformed(std::string(kListKey), "expected a list, got " + Describe(*list));

  // From here the list exists even if it holds nothing, which lets Load accept `[]` yet refuse an
  // object without a list.
  std::vector<VariableState>& states = wrapper.variableStates.emplace();
  states.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& state = (*list)[i];
    if (!state.is_object()) Malformed(Place(i, ""), "expected an object, got " + Describe(state));
    bool currentState = false;
    if (const auto it = state.find("currentState"); it != state.end()) {
      if (!it->is_boolean()) Malformed(Place(i, "currentState"), "expected true or false, got " + Describe(*it));
      currentState = it->get<bool>();
    }
    states.emplace_back(ReadString(state, "categoryId", i), ReadString(state, "conditionId", i), currentState);
  }
  return wrapper;
}

}  // namespace

VariableState::VariableState(std::string categoryId, std::string conditionId, bool currentState)
    : categoryId(std::move(categoryId)), conditionId(std::move(conditionId)), currentState(currentState) {}

// Leaves out currentState to agree with operator==, since equal states must hash alike. The sum
// ignores order, so the pairs (a, b) and (b, a) collide and equality has to tell them apart.
std::uint32_t VariableState::Hash() const { return VariableIdHash(categoryId) + VariableIdHash(conditionId); }

void Variables::InitializeEmpty() { throw std::runtime_error("Don't use this method. Use overloaded version instead."); }

void Variables::InitializeEmpty(const AllLevelsVariables* variables) {
  // Only the pointer is kept, so the catalogue must outlive this set or be replaced before the
  // next lookup.
  allVariables_ = variables;
  // Also discards the states of an earlier game, if there were any.
  variableStates_.emplace();
}

void Variables::Load(std::string_view serialized, const AllLevelsVariables* variables) {
  if (!variables) throw std::invalid_argument("Value cannot be null. (Parameter 'variables')");
  allVariables_ = variables;
  Load(serialized);
}

void Variables::Load(std::string_view serialized) {
  // The text is judged before the catalogue, so damaged text is reported as such even when no
  // catalogue is set.
  std::optional<Wrapper> wrapper = Parse(serialized);
  if (!wrapper) throw std::runtime_error("Wrapper is null.");
  if (!wrapper->variableStates) throw std::runtime_error("Condition states is null.");
  if (!allVariables_)
    throw std::runtime_error(
        "allVariables is null. Check if allVariables needs to be assigned in the Load() overload method.");

  std::vector<VariableState> loaded;
  loaded.reserve(wrapper->variableStates->size());
  // Saves hold a category's states together, so the last category found is usually the next one.
  const Category* category = nullptr;
  for (VariableState& state : *wrapper->variableStates) {
    // Ids hall, hall, attic cost two tree searches instead of three. Reusing the category gives
    // the same answer as searching again, because it was itself the first match for that id.
    if (!category || category->id != state.categoryId) category = &allVariables_->GetCategoryById(state.categoryId);
    const auto& own = category->conditions;
    if (std::any_of(own.begin(), own.end(), [&](const Variable& v) { return v.id == state.conditionId; })) {
      loaded.push_back(std::move(state));
    } else {
      log::Error("Unknown condition is loaded: (" + state.conditionId + "). Not loading it.");
    }
  }
  variableStates_ = std::move(loaded);
}

std::string Variables::Serialize() const {
  std::string out;
  const std::size_t count = variableStates_ ? variableStates_->size() : 0;
  // The fixed frame takes 21 characters. The share per state is only an estimate, and the string
  // still grows when ids are longer.
  out.reserve(22 + count * 64);
  out += "{\"variableStates\":[";
  if (variableStates_) {
    bool first = true;
    for (const VariableState& state : *variableStates_) {
      if (!first) out += ',';
      first = false;
      out += "{\"categoryId\":";
      AppendJsonString(out, state.categoryId);
      out += ",\"conditionId\":";
      AppendJsonString(out, state.conditionId);
      out += state.currentState ? ",\"currentState\":true}" : ",\"currentState\":false}";
    }
  }
  out += "]}";
  return out;
}

bool Variables::GetState(std::string_view categoryId, std::string_view variableId) const {
  // A stored state answers without the catalogue being consulted, so the failures below arise only
  // for variables with nothing stored.
  if (variableStates_) {
    for (const VariableState& state : *variableStates_)
      if (state.categoryId == categoryId && state.conditionId == variableId) return state.currentState;
  }
  if (!allVariables_) throw std::logic_error("allVariables");
  for (const Variable& variable : allVariables_->GetCategoryById(categoryId).conditions)
    if (variable.id == variableId) return variable.defaultState;
  throw std::runtime_error("Condition `" + std::string(categoryId) + "`:`" + std::string(variableId) +
                           "` not found in `" + allVariables_->name() +
                           "`, it was either deleted or allLevelVariables is assigned to wrong story bundle.");
}

void Variables::SetState(std::string_view categoryId, std::string_view variableId, bool changeTo) {
  if (!allVariables_) throw std::logic_error("allVariables");
  // Looked up before the initialization check, so an unknown variable is reported as such even on
  // an uninitialized set. The default found here decides below whether anything is stored.
  const Variable* variable = allVariables_->FindVariable(categoryId, variableId);
  if (!variable) throw std::runtime_error("Variable " + std::string(variableId) + " doesn't exist.");
  if (!variableStates_)
    throw NotInitializedException("The variables are not initialized: call InitializeEmpty or Load first.");

  std::vector<VariableState>& states = *variableStates_;
  auto it = std::find_if(states.begin(), states.end(), [&](const VariableState& s) {
    return s.categoryId == categoryId && s.conditionId == variableId;
  });
  // With a default of false, setting true appends a state, setting true again rewrites it in
  // place, and setting false erases it. A later true appends at the end, so the variable loses its
  // former position in the save.
  if (changeTo == variable->defaultState) {
    if (it != states.end()) states.erase(it);
    return;
  }
  if (it == states.end()) {
    states.emplace_back(std::string(categoryId), std::string(variableId), changeTo);
  } else {
    it->currentState = changeTo;
  }
}

// A variable with nothing stored is compared by its default, so requiring false can hold in a new
// game. One that is neither stored nor in the catalogue throws from GetState instead of counting
// as unfulfilled.
bool Variables::IsFulfilled(const Requirement& requirement) const {
  return GetState(requirement.categoryId, requirement.conditionId) == requirement.requiredState;
}

}  // namespace orvo
