#pragma once
// The console commands by which the puzzles say where they stand (as `PlayerPosition` does for
// the player): each logs one line, for authors and for runner scripts to expect.
#include <functional>
#include <string>

namespace orvo {

namespace engine {
class Animator;
class Component;
}  // namespace engine

// The name of the state a layer of the animator is in ("Zero"); "none" without an animator or
// that layer.
std::string StateName(const engine::Animator* animator, int layer);

// Registers `command` to log what `describe` says; a later puzzle of the same kind takes the
// command over.
void RegisterReadout(engine::Component& puzzle, const std::string& command, const std::string& help,
                     std::function<std::string()> describe);
// Takes the command back when the puzzle goes (only once it was started).
void UnregisterReadout(engine::Component& puzzle, const std::string& command);

}  // namespace orvo
