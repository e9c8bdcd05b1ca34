#pragma once
// The clips of one content folder, by content-relative path. Each file is decoded the first time
// something asks for it and shared after that; ReleaseUnused lets go of every clip that nothing
// else holds any more (the engine's release of unused assets calls it), so a clip of an unloaded
// scene is decoded again only if a later scene wants it.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace orvo::audio {

class ClipLibrary {
 public:
  explicit ClipLibrary(std::filesystem::path contentRoot);
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  // Throws AudioFileError for a path that is refused, a missing file or one that does not decode;
  // the message names the path.
  std::shared_ptr<const AudioClip> Load(std::string_view contentPath);

  // Drops the clips no one else holds; returns how many went.
  std::size_t ReleaseUnused();
  std::size_t size() const { return clips_.size(); }
  // How many files were decoded so far (a clip decoded again after its release counts again).
  std::size_t decodeCount() const { return decodes_; }
  const std::filesystem::path& contentRoot() const { return root_; }

 private:
  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::size_t decodes_ = 0;
};

}  // namespace orvo::audio
