#pragma once
// What a window manager does when the player clicks a window's close button: asks the window to
// close. Apart from the tests, whose headers Xlib's macros would trip over.
#include <string>

namespace orvo::play {

// True when the request went to the X server.
bool AskWindowToClose(const std::string& display, unsigned long window);

}  // namespace orvo::play
