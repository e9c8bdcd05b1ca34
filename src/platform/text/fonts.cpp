/*
 * Opens a font file once for each pixel size asked of it and keeps the faces for reuse. The
 * constructor starts SDL_ttf and the destructor stops it, so pointers from At are good only while
 * this object lives.
 */
#include "platform/text/fonts.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/log/log.h"

namespace orvo::text {

Fonts::Fonts(std::filesystem::path file) : file_(std::move(file)) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("the font library cannot start: ") + SDL_GetError());
}

Fonts::~Fonts() {
  // Faces must be closed before TTF_Quit; left to the member's own destruction, they would be
  // closed after it.
  faces_.clear();
  TTF_Quit();
}

TTF_Font* Fonts::At(int pixelSize) {
  pixelSize = std::max(1, pixelSize);
  if (const auto found = faces_.find(pixelSize); found != faces_.end()) return found->second.get();
  // Checked after the lookup, so sizes already open stay usable after a failure, while new sizes
  // are not tried again.
  if (failed_) return nullptr;
  std::unique_ptr<TTF_Font, Closer> face(TTF_OpenFont(file_.string().c_str(), pixelSize));
  if (!face) {
    failed_ = true;
    log::Error("The font `" + file_.string() + "` cannot be opened, so no text is laid out or drawn: " + SDL_GetError() +
               " (Debian's fonts-dejavu-core package has it)");
    return nullptr;
  }
  TTF_Font* raw = face.get();
  faces_.emplace(pixelSize, std::move(face));
  return raw;
}

}  // namespace orvo::text
