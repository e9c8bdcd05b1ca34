#pragma once
// The values of one scope's variables (the current story's, or the global ones), resolved
// against a catalogue. Only values that differ from the catalogue's default are stored; the list
// keeps the order in which variables first left their default, and that list is what the save
// holds:
//
//   {"variableStates":[{"categoryId":"hall","conditionId":"doorOpen","currentState":true}]}
//
// one object without white space, keys in this order. Changing a value announces nothing: the
// caller that changes a variable raises ConditionChange itself.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/game_state_element.h"

namespace orvo {

class AllLevelsVariables;
class Requirement;

// One stored value. States are the same when they name the same variable, whatever their value.
struct VariableState {
  VariableState() = default;
  VariableState(std::string categoryId, std::string conditionId, bool currentState);

  std::string categoryId;
  std::string conditionId;  // the variable's id
  bool currentState = false;

  VariableState Clone() const { return *this; }
  // The id hashes added, wrapping at 32 bits.
  std::uint32_t Hash() const;
  friend bool operator==(const VariableState& a, const VariableState& b) {
    return a.categoryId == b.categoryId && a.conditionId == b.conditionId;
  }
};

// Failures: wherever a category is looked up, a blank id is std::invalid_argument naming
// "categoryId" and an id the catalogue lacks is NoCategoryException. Malformed save text is
// std::invalid_argument saying where. Two misuses: reading or changing a value with no catalogue
// set is std::logic_error "allVariables", changing one before the set is initialized is
// NotInitializedException. Everything else is std::runtime_error with the texts below.
class Variables final : public IGameStateElement {
 public:
  // The serialized form; `variableStates` is absent when the text held no list.
  struct VariableStatesWrapper {
    std::optional<std::vector<VariableState>> variableStates;
  };

  bool IsInitialized() const override { return variableStates_.has_value(); }
  // Needs a catalogue: always fails with "Don't use this method. Use overloaded version instead.".
  void InitializeEmpty() override;
  // Takes the catalogue (null leaves none, and lookups fail later) and starts with nothing stored.
  void InitializeEmpty(const AllLevelsVariables* variables);
  // Loads against the catalogue already set. The new list replaces the old one only once it is
  // whole; a failed load leaves the previous list in place. States of variables the catalogue
  // no longer has are logged ("Unknown condition is loaded: (<id>). Not loading it.") and
  // skipped; a state of a category the catalogue lacks fails the load. Failures:
  //   "Wrapper is null."        empty text or JSON null;
  //   "Condition states is null."  an object without a "variableStates" list;
  //   "allVariables is null. Check if allVariables needs to be assigned in the Load() overload
  //   method."                  no catalogue.
  void Load(std::string_view serialized) override;
  // Sets the catalogue, then loads; the catalogue stays set when the load fails. A null
  // catalogue is std::invalid_argument naming "variables" and changes nothing.
  void Load(std::string_view serialized, const AllLevelsVariables* variables);
  // An uninitialized set writes an empty list.
  std::string Serialize() const override;

  // The stored value, or else the catalogue's default. Fails with "Condition `<category>`:`<id>`
  // not found in `<catalogue>`, it was either deleted or allLevelVariables is assigned to wrong
  // story bundle." for a variable the catalogue does not hold.
  bool GetState(std::string_view categoryId, std::string_view variableId) const;
  // Stores the value, or drops the stored state when the value is the default. A variable the
  // catalogue does not hold fails with "Variable <id> doesn't exist." and changes nothing.
  void SetState(std::string_view categoryId, std::string_view variableId, bool changeTo);
  // The caller picks the set by the requirement's scope.
  bool IsFulfilled(const Requirement& requirement) const;

  // Null while the set is not initialized.
  const std::vector<VariableState>* variableStates() const {
    return variableStates_ ? &*variableStates_ : nullptr;
  }
  const AllLevelsVariables* allVariables() const { return allVariables_; }

 private:
  std::optional<std::vector<VariableState>> variableStates_;
  const AllLevelsVariables* allVariables_ = nullptr;
};

}  // namespace orvo

template <>
struct std::hash<orvo::VariableState> {
  std::size_t operator()(const orvo::VariableState& state) const { return state.Hash(); }
};
