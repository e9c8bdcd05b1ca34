#pragma once
// What the scene controller asks of the audio, the sprite atlases and the item close-up, each
// implemented where that work lives. A hook nobody provides is simply not called.
#include <string>

namespace orvo {

// The music and sound-effects managers, stopped when the game leaves a chapter or returns to the
// main menu.
class IAudioStopper {
 public:
  virtual ~IAudioStopper() = default;
  virtual void StopMusic() = 0;
  virtual void StopAllSounds() = 0;
};

// Gives back the memory of a chapter's sprite atlas (by its content path).
class ISpriteAtlasReleaser {
 public:
  virtual ~ISpriteAtlasReleaser() = default;
  virtual void Release(const std::string& spriteAtlas) = 0;
};

// A component that shows a picture and a caption: the item close-up scene carries one on a root
// object, and the controller fills it with the item.
class ISpriteSetter {
 public:
  virtual ~ISpriteSetter() = default;
  // The picture's content path.
  virtual void SetImage(const std::string& sprite) = 0;
  virtual void SetText(const std::string& text) = 0;
};

}  // namespace orvo
