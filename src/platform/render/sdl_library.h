#pragma once
// Holds SDL's subsystems and SDL_ttf open while something uses them. SDL counts its own
// initialisations, so every holder opens and closes its own share.
#include <SDL.h>

namespace orvo::render {

class SdlLibrary {
 public:
  // Throws std::runtime_error with SDL's reason when a subsystem cannot start (`flags` 0: none,
  // just the font library; a software renderer needs nothing more).
  explicit SdlLibrary(Uint32 flags = 0);
  ~SdlLibrary();
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;

 private:
  Uint32 flags_;
};

}  // namespace orvo::render
