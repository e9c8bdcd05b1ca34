#pragma once
// The content's pictures as textures of one SDL renderer: each picture is read once, however many
// sprites and images show it, when the first of them wakes (so a broken file is reported as its
// scene opens, not when it first comes into view). The engine's unused-asset release lets go of
// every picture that no sprite or image of a loaded scene names any more.
//
// A picture that cannot be read is logged once as an error in the form of a content load error:
// the scene file, the object and component that asked for it, the field and the picture's path.
#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/engine.h"
#include "platform/render/sdl_handles.h"

namespace orvo::render {

class PictureCache final : public engine::ComponentObserver {
 public:
  PictureCache(engine::Engine& engine, SDL_Renderer* renderer);
  ~PictureCache() override;
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The texture of a content path, read now if need be; null when it cannot be read.
  // `requester` is named in the error.
  SDL_Texture* Get(const std::string& path, const engine::Component& requester);
  // Drops every picture no sprite or image of the loaded scenes names; they are read again when
  // something shows them.
  void ReleaseUnused();

  std::size_t size() const { return textures_.size(); }
  // How many times a file was read, for the tests of "read once".
  std::size_t reads() const { return reads_; }

  void OnComponentAwake(engine::Component& component) override;
  void OnComponentDestroying(engine::Component&) override {}

 private:
  SDL_Texture* Load(const std::string& path, const engine::Component& requester);

  engine::Engine& engine_;
  SDL_Renderer* renderer_;
  std::filesystem::path contentRoot_;
  std::unordered_map<std::string, TexturePtr> textures_;
  std::unordered_set<std::string> failed_;
  std::size_t reads_ = 0;
};

// The picture path a component shows (a SpriteRenderer's or an Image's `sprite`), or null.
const std::string* PictureOf(const engine::Component& component);

}  // namespace orvo::render
