#pragma once
// Texts as textures: each text is rendered by SDL_ttf once, in white, and kept while it is shown;
// colour and alpha are applied when it is drawn, so a text fading or changing colour is not
// rendered again. A text not drawn for a while is let go. The faces come from the fonts the text
// layout measures with.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/render/sdl_handles.h"
#include "platform/text/fonts.h"

namespace orvo::render {

enum class TextAlign { Left, Center, Right };

class TextCache {
 public:
  // With `keep` false nothing is kept past the frame (to measure what keeping buys).
  TextCache(SDL_Renderer* renderer, std::shared_ptr<text::Fonts> fonts, bool keep = true);
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Laid {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  // `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line breaks), its lines
  // aligned within the block; null when the font or the text cannot be rendered.
  const Laid* Get(const std::string& text, int pixelSize, int wrapWidth, TextAlign align);
  // Ends a frame: lets go of what was not drawn lately.
  void EndFrame();

  std::size_t size() const { return laid_.size(); }

 private:
  struct Entry {
    Laid laid;
    TexturePtr texture;
    std::size_t lastFrame = 0;
  };
  using Key = std::tuple<std::string, int, int, int>;

  SDL_Renderer* renderer_;
  std::shared_ptr<text::Fonts> fonts_;
  bool keep_;
  std::size_t frame_ = 0;
  std::map<Key, Entry> laid_;
};

}  // namespace orvo::render
