/*
 * Get looks a text up by content, size, wrap width and alignment, and on a miss renders it to a
 * surface and uploads that as a texture. Both paths stamp the entry with the current frame number,
 * which EndFrame advances and compares to drop stale entries.
 */
#include "platform/render/text_cache.h"

#include <utility>

namespace orvo::render {
namespace {
// Frames a text may go undrawn before it is let go: long enough for a blinking label.
constexpr std::size_t kKeepFrames = 120;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::shared_ptr<text::Fonts> fonts, bool keep)
    : renderer_(renderer), fonts_(std::move(fonts)), keep_(keep) {}

const TextCache::Laid* TextCache::Get(const std::string& text, int pixelSize, int wrapWidth, TextAlign align) {
  Key key{text, pixelSize, wrapWidth, static_cast<int>(align)};
  if (auto found = laid_.find(key); found != laid_.end()) {
    found->second.lastFrame = frame_;
    return &found->second.laid;
  }
  TTF_Font* font = fonts_->At(pixelSize);
  if (!font) return nullptr;
  TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                             : TTF_WRAPPED_ALIGN_RIGHT);
  const SDL_Color white{255, 255, 255, 255};
  const SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth)));
  if (!surface) return nullptr;
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  Entry entry;
  // The raw pointer is taken before the move below empties `texture`.
  entry.laid = {texture.get(), surface->w, surface->h};
  entry.texture = std::move(texture);
  entry.lastFrame = frame_;
  // Map nodes stay put on insertion, so the returned pointer holds until EndFrame erases the
  // entry.
  return &laid_.emplace(std::move(key), std::move(entry)).first->second.laid;
}

void TextCache::EndFrame() {
  if (!keep_) {
    laid_.clear();
    return;
  }
  ++frame_;
  // A text last fetched in frame 10 survives frame 130 (120 is not more than 120) and goes at 131.
  std::erase_if(laid_, [&](const auto& entry) { return frame_ - entry.second.lastFrame > kKeepFrames; });
}

}  // namespace orvo::render
