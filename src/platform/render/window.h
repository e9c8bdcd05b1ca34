#pragma once
// The game in a window: what the cameras and the UI show, letterboxed into a resizable window,
// and the mouse, touches and keys the player gives it. The frame loop is the runner's; the window
// handles the events since the last frame and draws the frame.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/render/render_settings.h"

namespace orvo::engine {
class Engine;
}  // namespace orvo::engine

namespace orvo::render {

// No window could be opened: no display, or SDL could not make one. what() says why.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowSettings {
  std::string title = "Orvo";
  int width = 1280;
  int height = 720;
  RenderSettings render;
  // An SDL render driver ("software", "opengl", …); empty takes SDL's accelerated choice, and
  // falls back on the software renderer.
  std::string driver;
};

class Window {
 public:
  // Throws WindowError.
  Window(engine::Engine& engine, WindowSettings settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  struct Events {
    bool closed = false;  // the player closed the window
    int backKeyPresses = 0;  // Escape, or a device's back key
  };
  // Handles everything that happened since the last call; presses and releases go to the
  // engine's pointer input as they come (or nowhere without `routePointer`).
  Events HandleEvents(bool routePointer = true);
  // Draws the engine's current state and shows it, waiting for the display's vertical blank when
  // the application's vSyncCount asks for it.
  void Draw();

  // The display's refresh rate in frames per second (60 when the display does not say).
  double refreshRate() const;
  // SDL's render driver, and whether it draws with the graphics hardware.
  std::string rendererName() const;
  bool accelerated() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orvo::render
