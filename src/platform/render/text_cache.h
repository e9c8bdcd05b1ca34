#pragma once
// Texts as textures: each line of text is laid out by SDL_ttf once, in white, and kept while it
// is shown; colour and alpha are applied when it is drawn, so a text fading or changing colour is
// not laid out again. A text not drawn for a while is let go.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/sdl_handles.h"

namespace orvo::render {

enum class TextAlign { Left, Center, Right };

class TextCache {
 public:
  // With `keep` false nothing is kept past the frame (to measure what keeping buys).
  TextCache(SDL_Renderer* renderer, std::filesystem::path font, bool keep = true);
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Laid {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  // `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line breaks), its lines
  // aligned within the block; null when the font or the text cannot be laid out.
  const Laid* Get(const std::string& text, int pixelSize, int wrapWidth, TextAlign align);
  // Ends a frame: lets go of what was not drawn lately.
  void EndFrame();

  std::size_t size() const { return laid_.size(); }

 private:
  TTF_Font* Font(int pixelSize);

  struct Entry {
    Laid laid;
    TexturePtr texture;
    std::size_t lastFrame = 0;
  };
  using Key = std::tuple<std::string, int, int, int>;

  SDL_Renderer* renderer_;
  std::filesystem::path fontFile_;
  bool keep_;
  bool fontFailed_ = false;
  std::size_t frame_ = 0;
  std::map<int, FontPtr> fonts_;
  std::map<Key, Entry> laid_;
};

}  // namespace orvo::render
