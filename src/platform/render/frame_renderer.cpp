/*
 * Turns the engine's current state into SDL draw calls. Each frame is fitted to the output by a
 * Letterbox, cleared to black, then painted item by item in the order the draw list returns, so
 * later items cover earlier ones. Pictures and texts take separate paths, but both map their
 * rectangle through the same letterbox, share one remembered clip rectangle and tint a cached
 * texture just before copying it. The bars are what remains of the clear, since clips are cut to
 * the game's area.
 */
#include "platform/render/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/text_layout.h"
#include "platform/engine/ui.h"

namespace orvo::render {
namespace {

// Clamped before the conversion, as a Uint8 would wrap: 1.2 would give 306 and come out as 50.
// Halves round up, so 0.5 becomes 128.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

SDL_Rect ToSdl(const PixelRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// Rectangles that do not meet give a size of 0, not a negative one: spans 0 to 100 and 150 to 200
// yield x 150 and width max(0, 100 - 150) = 0.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// SDL keeps these values on the texture, and one cached texture may serve several items, so they
// are set again before each copy, even for plain white.
void Tint(SDL_Texture* texture, const engine::Color& color) {
  SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

TextAlign Horizontal(engine::TextAnchor anchor) {
  switch (anchor) {
    case engine::TextAnchor::UpperLeft:
    case engine::TextAnchor::MiddleLeft:
    case engine::TextAnchor::LowerLeft:
      return TextAlign::Left;
    case engine::TextAnchor::UpperCenter:
    case engine::TextAnchor::MiddleCenter:
    case engine::TextAnchor::LowerCenter:
      return TextAlign::Center;
    default:
      return TextAlign::Right;
  }
}

// 0 at the top, 1 in the middle, 2 at the bottom.
int Vertical(engine::TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

}  // namespace

// Members are initialised in the order the class declares them: `fonts_` has to stay ahead of
// `layout_` and `texts_`, which are both built from it.
FrameRenderer::FrameRenderer(engine::Engine& engine, SDL_Renderer* renderer, const RenderSettings& settings)
    : engine_(engine),
      renderer_(renderer),
      pictures_(std::make_shared<PictureCache>(engine, renderer)),
      fonts_(std::make_shared<text::Fonts>(settings.font)),
      layout_(fonts_),
      texts_(renderer, fonts_, settings.keepTexts),
      list_(settings.sortingLayers) {
  // The weak pointer keeps the engine's list of releasers from holding the cache alive; once this
  // renderer is gone the lock fails and the call does nothing.
  engine_.AddUnusedAssetsReleaser([weak = std::weak_ptr<PictureCache>(pictures_)] {
    if (const auto cache = weak.lock()) cache->ReleaseUnused();
  });
  // White, so that the colour modulation alone decides what is seen. If either the surface or the
  // texture cannot be made, `white_` stays null and DrawPicture skips turned plain rectangles.
  const SurfacePtr pixel(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
  if (pixel) {
    SDL_FillRect(pixel.get(), nullptr, SDL_MapRGBA(pixel->format, 255, 255, 255, 255));
    white_.reset(SDL_CreateTextureFromSurface(renderer_, pixel.get()));
    if (white_) SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
  }
}

void FrameRenderer::Clip(const ScreenRect& clip, const Letterbox& box) {
  // The reference rectangle's edges, so neighbouring viewports meet without a gap.
  const float x1 = clip.x + clip.width, y1 = clip.y + clip.height;
  // Both edges are rounded and the size is their difference, unlike Letterbox::Map, which rounds
  // the size by itself. At scale 0.5 a clip from 101 to 202 runs from 51 to 101, so it is 50 wide
  // and starts where its left neighbour ends; rounding the width alone would give 51.
  PixelRect edges{box.area().x + static_cast<int>(std::lround(clip.x * box.scale())),
                  box.area().y + static_cast<int>(std::lround(clip.y * box.scale())), 0, 0};
  edges.width = box.area().x + static_cast<int>(std::lround(x1 * box.scale())) - edges.x;
  edges.height = box.area().y + static_cast<int>(std::lround(y1 * box.scale())) - edges.y;
  const PixelRect wanted = Intersect(edges, box.area());
  // Consecutive items often share a clip, so SDL is told only of changes. This holds only while
  // `clip_` matches the renderer's real state.
  if (wanted == clip_) return;
  clip_ = wanted;
  const SDL_Rect rect = ToSdl(wanted);
  SDL_RenderSetClipRect(renderer_, &rect);
}

void FrameRenderer::Draw() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const Letterbox box = Letterbox::Fit(engine_.application().screen(), width, height);
  // SDL's clip and `clip_` are reset together: no clip is the same as the whole output, and a
  // stale `clip_` would make Clip skip a call that is needed.
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_ = {0, 0, width, height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const DrawItem& item : list_.Collect(engine_)) {
    if (const auto* picture = std::get_if<PictureDraw>(&item)) {
      DrawPicture(*picture, box);
    } else {
      DrawText(std::get<TextDraw>(item), box);
    }
  }
  // Leaves the renderer unclipped for whoever uses it next. `clip_` is out of step from here until
  // the next Draw resets it.
  SDL_RenderSetClipRect(renderer_, nullptr);
  texts_.EndFrame();
}

void FrameRenderer::DrawPicture(const PictureDraw& draw, const Letterbox& box) {
  const PixelRect target = box.Map(draw.rect);
  if (target.width <= 0 || target.height <= 0) return;
  Clip(draw.clip, box);
  const SDL_Rect rect = ToSdl(target);
  // An empty path means a plain coloured rectangle, while a path whose texture is null means a
  // picture that could not be read. The latter draws nothing, so it does not show up as a solid
  // block.
  SDL_Texture* texture = draw.picture->empty() ? nullptr : pictures_->Get(*draw.picture, *draw.source);
  if (!draw.picture->empty() && !texture) return;
  if (!texture && draw.angle == 0) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(draw.color.r), Channel(draw.color.g), Channel(draw.color.b),
                           Channel(draw.color.a));
    SDL_RenderFillRect(renderer_, &rect);
    return;
  }
  // SDL_RenderFillRect cannot turn a rectangle, so a turned one is the white pixel stretched over
  // the target.
  if (!texture) texture = white_.get();
  if (!texture) return;
  Tint(texture, draw.color);
  const int flip = (draw.flipX ? SDL_FLIP_HORIZONTAL : 0) | (draw.flipY ? SDL_FLIP_VERTICAL : 0);
  if (draw.angle == 0 && flip == 0) {
    SDL_RenderCopy(renderer_, texture, nullptr, &rect);
  } else {
    // The angle is in degrees clockwise, and the null centre turns the picture about the middle of
    // its rectangle.
    SDL_RenderCopyEx(renderer_, texture, nullptr, &rect, draw.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
}

void FrameRenderer::DrawText(const TextDraw& draw, const Letterbox& box) {
  const engine::TextLabel& text = *draw.source;
  // Broken into lines on the reference screen, as the game measures it, then drawn at the
  // window's scale.
  const engine::LaidOutText laid = layout_.LayOut(draw.markup ? engine::WithoutTags(text.text) : text.text,
                                                  text.fontSize, {draw.rect.width, draw.rect.height}, text.overflowMode);
  if (laid.lines.empty()) return;
  std::string lines;
  for (const std::string& line : laid.lines) {
    if (!lines.empty()) lines += '\n';
    lines += line;
  }
  const PixelRect area = box.Map(draw.rect);
  // Scaled from the font size so that glyphs are made at output resolution instead of being
  // stretched: size 24 at scale 0.5 is 12. Size 1 at scale 0.25 rounds to 0 and is raised to 1.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * box.scale())));
  const TextAlign align = Horizontal(text.alignment);
  const TextCache::Laid* shown = texts_.Get(lines, pixelSize, 0, align);
  if (!shown) return;
  Clip(draw.clip, box);
  // The texture is copied at its own size, and the area only positions it. In an area 200 wide, a
  // centred text of 120 moves right by 40, and one of 240 moves left by 20, sticking out equally
  // on both sides until the clip cuts it.
  SDL_Rect rect{area.x, area.y, shown->width, shown->height};
  if (align == TextAlign::Center) rect.x += (area.width - shown->width) / 2;
  if (align == TextAlign::Right) rect.x += area.width - shown->width;
  const int vertical = Vertical(text.alignment);
  if (vertical == 1) rect.y += (area.height - shown->height) / 2;
  if (vertical == 2) rect.y += area.height - shown->height;
  Tint(shown->texture, draw.color);
  SDL_RenderCopy(renderer_, shown->texture, nullptr, &rect);
}

}  // namespace orvo::render
