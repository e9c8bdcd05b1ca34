#pragma once
// Draws the engine's current frame onto an SDL renderer of any size: the reference screen
// letterboxed into it, black bars and all. Shared by the window and the offscreen pictures.
#include <memory>

#include "platform/render/draw_list.h"
#include "platform/render/letterbox.h"
#include "platform/render/picture_cache.h"
#include "platform/render/render_settings.h"
#include "platform/render/sdl_handles.h"
#include "platform/render/text_cache.h"
#include "platform/text/font_text_layout.h"

namespace orvo::engine {
class Engine;
}  // namespace orvo::engine

namespace orvo::render {

class FrameRenderer {
 public:
  FrameRenderer(engine::Engine& engine, SDL_Renderer* renderer, const RenderSettings& settings);
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Clears the output and draws the frame; the caller presents or reads it.
  void Draw();

  const PictureCache& pictures() const { return *pictures_; }
  const TextCache& texts() const { return texts_; }

 private:
  void DrawPicture(const PictureDraw& draw, const Letterbox& box);
  void DrawText(const TextDraw& draw, const Letterbox& box);
  void Clip(const ScreenRect& clip, const Letterbox& box);

  engine::Engine& engine_;
  SDL_Renderer* renderer_;
  // Shared with the engine's unused-asset releaser, which may outlive this renderer.
  std::shared_ptr<PictureCache> pictures_;
  // The lines of each text come from the layout and the textures from the cache, over one set of
  // faces, so a text is drawn in the lines the game measured.
  std::shared_ptr<text::Fonts> fonts_;
  text::FontTextLayout layout_;
  TextCache texts_;
  DrawList list_;
  TexturePtr white_;  // a pixel, for turned plain rectangles
  PixelRect clip_;
};

}  // namespace orvo::render
