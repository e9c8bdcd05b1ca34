#pragma once
// What a developer sees of a running game: the parts of its state (variables, remembered ids and
// states, inventory, the player's recorded place, open scenes, the chapter), registered with the
// engine for the state hash and its summary, and the console commands that show them:
//
//   help            every command with one line of usage
//   vars [FILTER]   every variable whose name holds FILTER, with its value and default
//   scenes          the loaded scenes with their kinds
//   state           a summary of each part of the state, and the state hash
//
// Variables are named SCOPE.CATEGORY.NAME, SCOPE being `story` (the current story's) or `global`.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "state/requirement.h"

namespace orvo {

namespace engine {
class Engine;
}  // namespace engine

class IGameStateParts;
class IGameStateService;
class Variables;

struct VariableName {
  VariableScope scope = VariableScope::CurrentStory;
  std::string category;
  std::string id;
  std::string ToString() const;
};
// Nothing, with `error` saying why, for text that is not SCOPE.CATEGORY.NAME.
std::optional<VariableName> ParseVariableName(std::string_view text, std::string& error);
Variables& VariablesOf(IGameStateParts& parts, VariableScope scope);

// Installs the state parts and the commands; the result takes them back. While no game is loaded
// the game state's parts add nothing to the hash and read "not loaded".
std::function<void()> InstallInspection(engine::Engine& engine, std::shared_ptr<IGameStateService> state);

}  // namespace orvo
