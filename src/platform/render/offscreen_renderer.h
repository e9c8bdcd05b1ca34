#pragma once
// Pictures of what a window would show, drawn in memory with SDL's software renderer: no display,
// no window, the same drawing as the windowed runner's. The headless runner's screenshots and the
// renderer's tests use it.
#include <cstddef>
#include <filesystem>
#include <memory>

#include "platform/render/picture.h"
#include "platform/render/render_settings.h"

namespace orvo::engine {
class Engine;
}  // namespace orvo::engine

namespace orvo::render {

class OffscreenRenderer {
 public:
  // A picture `width` by `height` pixels; 0 takes the application's screen size. The engine's
  // pictures are read from here on, as their sprites wake. Throws std::runtime_error when SDL
  // cannot make the renderer.
  explicit OffscreenRenderer(engine::Engine& engine, RenderSettings settings = {}, int width = 0, int height = 0);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // Draws the engine's current state.
  void Draw();
  // Draws, then returns the picture.
  Picture Capture();
  // Draws and writes a PNG; throws std::runtime_error naming the file when it cannot be written.
  void SaveScreenshot(const std::filesystem::path& file);

  // Pictures held now, and files read so far.
  std::size_t pictureCount() const;
  std::size_t pictureReads() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orvo::render
