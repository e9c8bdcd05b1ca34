/*
 * Caches decoded clips by content path, so later requests share the first decode until a release
 * drops it.
 */
#include "platform/audio/clip_library.h"

#include <utility>

#include "platform/engine/content_path.h"

namespace orvo::audio {

ClipLibrary::ClipLibrary(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

std::shared_ptr<const AudioClip> ClipLibrary::Load(std::string_view contentPath) {
  // Needs no path check, as only paths that passed it are stored.
  if (const auto found = clips_.find(contentPath); found != clips_.end()) return found->second;
  const std::string path(contentPath);
  if (auto problem = engine::ContentPathProblem(path))
    throw AudioFileError("the sound file path `" + path + "` is refused: " + *problem);
  std::shared_ptr<const AudioClip> clip;
  try {
    clip = DecodeAudioFile(root_ / path);
  } catch (const AudioFileError& error) {
    throw AudioFileError("the sound file `" + path + "` " + error.what());
  }
  ++decodes_;
  // A failed decode throws before this, so the next request tries the file again.
  clips_.emplace(path, clip);
  return clip;
}

std::size_t ClipLibrary::ReleaseUnused() {
  // A count of 1 is the map's own pointer.
  return std::erase_if(clips_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace orvo::audio
