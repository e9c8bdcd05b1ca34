#pragma once
// The runner's frame loop in a window: real time, paced to the target frame rate (or the
// display's vertical blank), the player's mouse and touches as pointer input, Escape as the back
// key. Closing the window ends the run.
#include <memory>
#include <ostream>

#include "runner.h"

namespace orvo {
class GameSession;
}  // namespace orvo

namespace orvo::engine {
class AsyncOperation;
}  // namespace orvo::engine

namespace orvo::render {
class Window;
}  // namespace orvo::render

namespace orvo::play {

// Plays until the window is closed (or `frames` / `seconds` of the options have passed), then
// writes how long the game logic and the drawing took a frame. Returns 0, or 1 when a console line
// failed.
// With a recorder, every frame is one fixed step (--step) instead of the time the frame took, and
// presses count only once the game has started, so that the recording replays the same play.
int PlayInWindow(GameSession& session, render::Window& window, const RunOptions& options,
                 const std::shared_ptr<engine::AsyncOperation>& first, std::ostream& out,
                 InputRecorder* recorder = nullptr);

}  // namespace orvo::play
