/*
 * Runs the shared FrameRenderer over an SDL software renderer whose target is a surface in memory,
 * then reads that surface back. Draw paints and flushes, Capture calls Draw and copies the pixels
 * into a Picture, and SaveScreenshot writes what Capture returns.
 */
#include "platform/render/offscreen_renderer.h"

#include <stdexcept>
#include <string>

#include "platform/engine/engine.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/sdl_handles.h"
#include "platform/render/sdl_library.h"

namespace orvo::render {

// The order matters, since members are destroyed from last to first: the frame's textures go
// before their renderer, the renderer before the surface it draws on, and `library` last.
struct OffscreenRenderer::Impl {
  SdlLibrary library;
  SurfacePtr surface;
  RendererPtr renderer;
  std::unique_ptr<FrameRenderer> frame;
};

OffscreenRenderer::OffscreenRenderer(engine::Engine& engine, RenderSettings settings, int width, int height)
    : impl_(std::make_unique<Impl>()) {
  const engine::ScreenSize screen = engine.application().screen();
  // Each side falls back by itself, and a negative size is treated like 0.
  if (width <= 0) width = screen.width;
  if (height <= 0) height = screen.height;
  impl_->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!impl_->surface) throw std::runtime_error(std::string("no picture can be made to draw in: ") + SDL_GetError());
  impl_->renderer.reset(SDL_CreateSoftwareRenderer(impl_->surface.get()));
  if (!impl_->renderer)
    throw std::runtime_error(std::string("SDL's software renderer cannot start: ") + SDL_GetError());
  impl_->frame = std::make_unique<FrameRenderer>(engine, impl_->renderer.get(), settings);
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
OffscreenRenderer::~OffscreenRenderer() = default;

void OffscreenRenderer::Draw() {
  impl_->frame->Draw();
  // SDL may queue draw calls; without the flush the surface's pixels could still lack some of them
  // when Capture reads them directly.
  SDL_RenderFlush(impl_->renderer.get());
}

Picture OffscreenRenderer::Capture() {
  Draw();
  SDL_Surface* surface = impl_->surface.get();
  Picture picture(surface->w, surface->h);
  // The source's row length comes from its pitch, which may include padding, while the picture's
  // rows are packed at four bytes a pixel.
  if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                        SDL_PIXELFORMAT_RGBA32, picture.bytes().data(), surface->w * 4) != 0)
    throw std::runtime_error(std::string("the picture cannot be read back: ") + SDL_GetError());
  // The drawing surface has no alpha of its own: what is shown is opaque.
  for (std::size_t i = 3; i < picture.bytes().size(); i += 4) picture.bytes()[i] = 255;
  return picture;
}

void OffscreenRenderer::SaveScreenshot(const std::filesystem::path& file) { Capture().SavePng(file); }

std::size_t OffscreenRenderer::pictureCount() const { return impl_->frame->pictures().size(); }

std::size_t OffscreenRenderer::pictureReads() const { return impl_->frame->pictures().reads(); }

}  // namespace orvo::render
