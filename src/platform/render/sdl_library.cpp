/*
 * Opens SDL subsystems, then SDL_ttf, and closes them in reverse.
 */
#include "platform/render/sdl_library.h"

#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace orvo::render {

SdlLibrary::SdlLibrary(Uint32 flags) : flags_(flags) {
  if (flags_ != 0 && SDL_InitSubSystem(flags_) != 0) throw std::runtime_error(SDL_GetError());
  if (TTF_Init() != 0) {
    // Copied before SDL_QuitSubSystem can replace the message; the destructor does not run after a
    // throwing constructor, hence the closing here.
    const std::string why = SDL_GetError();
    if (flags_ != 0) SDL_QuitSubSystem(flags_);
    throw std::runtime_error("the font library cannot start: " + why);
  }
}

SdlLibrary::~SdlLibrary() {
  TTF_Quit();
  if (flags_ != 0) SDL_QuitSubSystem(flags_);
}

}  // namespace orvo::render
