#pragma once
// One font file opened at the pixel sizes asked of it, with SDL_ttf held open while it lives.
// Shared by the text layout and the renderer's text cache, so both measure with the same faces.
// Internal to the platform's text part and the renderer: nothing else includes SDL.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>

namespace orvo::text {

class Fonts {
 public:
  // Throws std::runtime_error with SDL's reason when SDL_ttf cannot start. The file is opened
  // only when a size is first asked for.
  explicit Fonts(std::filesystem::path file);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  const std::filesystem::path& file() const { return file_; }
  // The face at `pixelSize` (1 or more); null when the file cannot be opened, which is logged as an
  // error once.
  TTF_Font* At(int pixelSize);

 private:
  struct Closer {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };

  std::filesystem::path file_;
  bool failed_ = false;
  std::map<int, std::unique_ptr<TTF_Font, Closer>> faces_;
};

}  // namespace orvo::text
