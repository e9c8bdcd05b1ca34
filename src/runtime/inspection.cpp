/*
 * Ties a running game to the engine's state hash and its developer console. Each part of the state
 * is registered as a name with two callbacks, one that feeds the hash and one that returns a line
 * of text, and both read the live objects when called, so no copy of the state is kept here
 * between calls. Parts that need a loaded game go through one wrapper that checks for it; open
 * scenes and the chapter are registered directly and deal with null themselves. The function
 * handed back at the end refers to the engine, so it has to run while the engine still exists.
 */
#include "runtime/inspection.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "scenes/chapter.h"
#include "scenes/scene_controller.h"
#include "scenes/scene_kind.h"
#include "state/game_state_service.h"
#include "state/player_position.h"
#include "inventory/inventory.h"
#include "state/remembered_states.h"
#include "state/remembered_ids.h"
#include "state/variable_catalogue.h"
#include "state/variables.h"

namespace orvo {
namespace {

// Indexed by ScopeName, 0 for the story and 1 for global. ParseVariableName compares against the
// same two words spelled out, so a change here has to be made there too.
constexpr const char* kScopeNames[] = {"story", "global"};

std::string ScopeName(VariableScope scope) { return kScopeNames[scope == VariableScope::Global ? 1 : 0]; }

// Every variable of a catalogue, depth first, with its category.
void EachVariable(const Category& category, const std::function<void(const Category&, const Variable&)>& visit) {
  // A category's own variables are visited before those of its children, and a category without
  // children ends the recursion.
  for (const Variable& variable : category.conditions) visit(category, variable);
  for (const Category& child : category.childCategories) EachVariable(child, visit);
}

// The stored states of a set, in the order of their names, so the hash does not depend on the
// order in which variables left their defaults.
std::vector<VariableState> SortedStates(const Variables& variables) {
  // Works on a copy, because the stored list is const and its order must stay as it is. A null
  // list gives an empty result, which adds nothing to the hash.
  std::vector<VariableState> states;
  if (const auto* stored = variables.variableStates()) states = *stored;
  std::sort(states.begin(), states.end(), [](const VariableState& a, const VariableState& b) {
    // Category decides first and the variable's id breaks ties, so `hall`/`z` comes before
    // `yard`/`a`.
    return std::tie(a.categoryId, a.conditionId) < std::tie(b.categoryId, b.conditionId);
  });
  return states;
}

std::string OpenScenes() {
  // A missing controller and a controller with no opened scenes both read "none".
  const SceneController* controller = SceneController::Instance();
  if (!controller || controller->openedScenes.empty()) return "none";
  std::string out;
  for (const auto& [kind, path] : controller->openedScenes)
    out += (out.empty() ? "" : ", ") + SceneTypeName(kind) + " `" + path + "`";
  return out;
}


void Help(engine::DeveloperConsole& console) {
  for (const std::string& name : console.Commands()) {
    const std::string& help = console.Help(name);
    // Three cases: a command without help shows its bare name, help that already opens with the
    // name is printed as it is ("vars [FILTER]: ..."), and other help gets the name put in front.
    log::Info(help.empty() ? name : help.starts_with(name) ? help : name + ": " + help);
  }
}

void Vars(IGameStateService& state, const std::vector<std::string>& args) {
  // Checked before any variables are read, since VariablesOf does not check for a loaded game
  // itself.
  if (!state.IsInitialized()) {
    log::Info("No game is loaded, so there are no variables yet.");
    return;
  }
  IGameStateParts& parts = state;
  // Only the first argument counts. Without one the filter is empty, and an empty string is found
  // in every name, so everything is listed.
  const std::string filter = args.empty() ? "" : args.front();
  int shown = 0;
  for (const VariableScope scope : {VariableScope::CurrentStory, VariableScope::Global}) {
    const Variables& variables = VariablesOf(parts, scope);
    const AllLevelsVariables* catalogue = variables.allVariables();
    if (!catalogue) continue;
    EachVariable(catalogue->globalCategory, [&](const Category& category, const Variable& variable) {
      // The name holds only the category that directly owns the variable; parent categories do not
      // show in it.
      const std::string name = VariableName{scope, category.id, variable.id}.ToString();
      // A case-sensitive substring match over the whole dotted name, so `hall.d` finds
      // `story.hall.doorOpen` and `global.` lists the global scope.
      if (name.find(filter) == std::string::npos) return;
      ++shown;
      log::InfoF("{} = {} (default {})", name, variables.GetState(category.id, variable.id) ? "true" : "false",
                 variable.defaultState ? "true" : "false");
    });
  }
  if (shown == 0) log::Info(filter.empty() ? "The game has no variables." : "No variable's name holds `" + filter + "`.");
}

void Scenes(engine::Engine& engine) {
  const SceneController* controller = SceneController::Instance();
  for (const engine::Scene* scene : engine.scenes().loadedScenes()) {
    SceneType kind = controller ? controller->GetSceneType(scene->path()) : SceneType::Unknown;
    // Reached with Unknown either when there is no controller or when the controller does not know
    // the path; the kind is then worked out from the scene itself.
    if (kind == SceneType::Unknown) kind = FigureOutSceneType(*scene);
    log::InfoF("`{}` {} {}", scene->name(), SceneTypeName(kind), scene->path().empty() ? "(made in code)" : scene->path());
  }
}

}  // namespace

// ParseVariableName reads this back to the same parts as long as neither part is empty and the id
// has no dot; dots inside the category survive.
std::string VariableName::ToString() const { return ScopeName(scope) + "." + category + "." + id; }

std::optional<VariableName> ParseVariableName(std::string_view text, std::string& error) {
  const std::size_t first = text.find('.');
  const std::size_t last = text.rfind('.');
  // Rejects, in order: no dot at all, a single dot (`story.hall`), an empty scope, an empty name
  // after the last dot, and an empty category (`story..doorOpen`).
  if (first == std::string_view::npos || first == last || first == 0 || last + 1 == text.size() || last == first + 1) {
    error = "`" + std::string(text) + "` is not SCOPE.CATEGORY.NAME (story.hall.doorOpen, say)";
    return std::nullopt;
  }
  VariableName name;
  const std::string_view scope = text.substr(0, first);
  if (scope == "story") {
    name.scope = VariableScope::CurrentStory;
  } else if (scope == "global") {
    name.scope = VariableScope::Global;
  } else {
    error = "`" + std::string(scope) + "` is no scope of variables: `story` or `global`";
    return std::nullopt;
  }
  // The category is everything between the first and the last dot. In `story.hall.doorOpen` these
  // are at 5 and 10, so it takes 10 - 5 - 1 = 4 characters from 6, `hall`, and the id starts at
  // 11.
  name.category = std::string(text.substr(first + 1, last - first - 1));
  name.id = std::string(text.substr(last + 1));
  return name;
}

// Every scope other than Global means the current story, the same rule ScopeName follows.
Variables& VariablesOf(IGameStateParts& parts, VariableScope scope) {
  return scope == VariableScope::Global ? parts.GlobalVariables() : parts.CurrentStoryVariables();
}

std::function<void()> InstallInspection(engine::Engine& engine, std::shared_ptr<IGameStateService> gameState) {
  engine::StateParts& state = engine.stateParts();
  std::vector<engine::SubscriptionId> ids;
  // A part of the game state: nothing while no game is loaded.
  const auto loadedPart = [&state, &ids, gameState](std::string name, std::function<void(engine::StateHasher&)> hash,
                                                    std::function<std::string()> summary) {
    // The callbacks outlive this call, so they own their share of the game state and the moved
    // functions; `ids` and `state` are borrowed only while parts are being added. With the loaded
    // check made here, the callbacks passed in below can read their part directly.
    ids.push_back(state.Add({std::move(name),
                             [gameState, hash = std::move(hash)](engine::StateHasher& h) {
                               if (gameState->IsInitialized()) hash(h);
                             },
                             [gameState, summary = std::move(summary)] {
                               return gameState->IsInitialized() ? summary() : std::string("not loaded");
                             }}));
  };
  for (const VariableScope scope : {VariableScope::CurrentStory, VariableScope::Global}) {
    loadedPart(
        "variables." + ScopeName(scope),
        [gameState, scope](engine::StateHasher& h) {
          // The scope is captured by value because the loop variable is gone by the time the
          // engine asks for a hash.
          for (const VariableState& s : SortedStates(VariablesOf(*gameState, scope))) {
            h.Add(s.categoryId);
            h.Add(s.conditionId);
            h.Add(s.currentState);
          }
        },
        [gameState, scope] {
          // Counts the stored entries, with a null list counting as 0.
          const auto* stored = VariablesOf(*gameState, scope).variableStates();
          return fmt::format("{} away from their defaults", stored ? stored->size() : 0);
        });
  }
  loadedPart(
      "remembered ids",
      [gameState](engine::StateHasher& h) {
        // Sorted in a copy, so the order in which ids were remembered does not reach the hash.
        std::vector<std::string> sorted = gameState->RememberedIds().rememberedIds();
        std::sort(sorted.begin(), sorted.end());
        for (const std::string& id : sorted) h.Add(id);
      },
      [gameState] { return std::to_string(gameState->RememberedIds().rememberedIds().size()); });
  // By location, so that the order in which objects first stored does not count.
  loadedPart(
      "remembered states",
      [gameState](engine::StateHasher& h) {
        const RememberedStates::DictionaryWrapper table = gameState->RememberedStates().Wrapper();
        // Locations and components are parallel lists joined by index, so the indices are sorted
        // and the lists left alone. With locations `Room`, `Attic` the order becomes 1, 0, and
        // each location is still hashed with its own component.
        std::vector<std::size_t> order(table.locations.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        const auto key = [&](std::size_t i) {
          const RememberLocation& l = table.locations[i];
          // A tuple of references into `table`, so comparing copies no strings.
          return std::tie(l.sceneName, l.gameObjectName, l.rememberType);
        };
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
        for (const std::size_t i : order) {
          h.Add(table.locations[i].sceneName);
          h.Add(table.locations[i].gameObjectName);
          h.Add(table.locations[i].rememberType);
          h.Add(table.rememberedComponents[i]);
        }
      },
      [gameState] { return std::to_string(gameState->RememberedStates().size()); });
  loadedPart(
      "inventory",
      [gameState](engine::StateHasher& h) {
        // Hashed in the order GetAllItems gives, without sorting.
        for (const std::string& id : gameState->Inventory().GetAllItems()) h.Add(id);
      },
      [gameState] {
        std::string items;
        for (const std::string& id : gameState->Inventory().GetAllItems()) items += (items.empty() ? "`" : ", `") + id + "`";
        return items.empty() ? std::string("empty") : items;
      });
  loadedPart(
      "player position", [gameState](engine::StateHasher& h) { h.Add(gameState->PlayerPosition().Serialize()); },
      [gameState] {
        const auto& pos = gameState->PlayerPosition().GetPlayerPos();
        return pos ? fmt::format("({}, {}) in `{}`", pos->position.x, pos->position.y, pos->scenePath)
                   : std::string("none recorded");
      });
  // Added without the loaded check, because open scenes come from the scene controller and not
  // from the game state.
  ids.push_back(state.Add({"scenes",
                           [](engine::StateHasher& h) {
                             const SceneController* controller = SceneController::Instance();
                             if (!controller) return;
                             for (const auto& [kind, path] : controller->openedScenes) {
                               h.Add(static_cast<std::int64_t>(kind));
                               h.Add(path);
                             }
                           },
                           [] { return OpenScenes(); }}));
  ids.push_back(state.Add({"chapter",
                           [gameState](engine::StateHasher& h) {
                             // No chapter adds nothing to the hash, and the summary reads "none"
                             // where the wrapped parts would read "not loaded".
                             if (const Chapter* chapter = gameState->CurrentChapter()) h.Add(chapter->name());
                           },
                           [gameState] {
                             const Chapter* chapter = gameState->CurrentChapter();
                             return chapter ? chapter->name() : std::string("none");
                           }}));

  engine::DeveloperConsole& console = engine.console();
  // The list is taken when the command runs, so commands registered later by other code show up
  // too.
  console.Register("help", [&console](const std::vector<std::string>&) { Help(console); },
                   "help: every console command with one line of usage");
  console.Register("vars", [gameState](const std::vector<std::string>& args) { Vars(*gameState, args); },
                   "vars [FILTER]: every variable (story.CATEGORY.NAME, global.CATEGORY.NAME) whose name holds FILTER");
  console.Register("scenes", [&engine](const std::vector<std::string>&) { Scenes(engine); },
                   "scenes: the loaded scenes with their kinds");
  console.Register("state",
                   [&state](const std::vector<std::string>&) {
                     for (const auto& [name, summary] : state.Summaries()) log::InfoF("{}: {}", name, summary);
                     log::Info("state hash: " + engine::StateParts::Hex(state.Hash()));
                   },
                   "state: the game state part by part (variables, remembered ids and states, inventory, player position, open scenes, chapter), and its hash");
  // Carries its own copy of the ids, since the local list ends with this call.
  return [&engine, ids] {
    for (const engine::SubscriptionId id : ids) engine.stateParts().Remove(id);
    // Has to name every command registered above; one left out would stay in the console with its
    // captured references after the rest is gone.
    for (const char* name : {"help", "vars", "scenes", "state"}) engine.console().Unregister(name);
  };
}

}  // namespace orvo
