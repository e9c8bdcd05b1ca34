/*
 * Gives puzzles a console command that logs their state, with StateName turning an animator layer
 * into readable text for it. The text is built when the command runs, not at registration.
 */
#include "game/puzzle_readout.h"

#include <utility>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/developer_console.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace orvo {

std::string StateName(const engine::Animator* animator, int layer) {
  // The layer is checked against the running animator and the authored data, since both are
  // indexed with it below.
  if (!animator || !animator->controller() || layer < 0 || layer >= animator->layerCount() ||
      layer >= static_cast<int>(animator->controller()->layers.size()))
    return "none";
  const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layer);
  // The state info is only asked whether it matches a name, so the authored names are tried in
  // turn.
  for (const engine::AnimatorStateData& state : animator->controller()->layers[static_cast<std::size_t>(layer)].states)
    if (info.IsName(state.name)) return state.name;
  return "none";
}

// Whatever `describe` captures must stay valid until the command is unregistered.
void RegisterReadout(engine::Component& puzzle, const std::string& command, const std::string& help,
                     std::function<std::string()> describe) {
  puzzle.engine().console().Register(
      command, [describe = std::move(describe)](const std::vector<std::string>&) { log::Info(describe()); }, help);
}

void UnregisterReadout(engine::Component& puzzle, const std::string& command) {
  if (puzzle.started()) puzzle.engine().console().Unregister(command);
}

}  // namespace orvo
