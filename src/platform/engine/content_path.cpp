/*
 * Refuses content paths in two stages, each answering with a message or with nothing when the path
 * passes. The text checks come first and never touch the disk; the disk check then resolves both
 * the root and the file and compares them folder by folder. The text stage must come first,
 * because joining an absolute path to the root would discard the root.
 */
#include "platform/engine/content_path.h"

#include <system_error>

namespace orvo::engine {

namespace {
constexpr const char* kClimbs = "the path climbs out of the content folder";

// Compares whole path parts, not characters, so "/a/bc" is not within "/a/b". A folder with no
// parts would contain everything.
bool Within(const std::filesystem::path& path, const std::filesystem::path& folder) {
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f) {
    if (f->empty()) continue;  // the trailing "" of "/a/b/"
    if (p == path.end() || *p != *f) return false;
    ++p;
  }
  return true;
}
}  // namespace

std::optional<std::string> ContentPathProblem(std::string_view path) {
  if (path.empty()) return "the path is empty";
  // The colon test catches drive forms such as "C:/x" and "C:x".
  if (path.front() == '/' || (path.size() > 1 && path[1] == ':')) return "the path is absolute";
  for (char c : path) {
    if (c == '\\') return "the path uses \"\\\"; content paths use \"/\"";
    if (static_cast<unsigned char>(c) < 0x20) return "the path holds a control character";
  }
  std::size_t start = 0;
  // The bound includes size() so that a trailing "/" is seen: "a/" gives the part "a", then an
  // empty part at 2, which is refused. For "a", start moves to 2, past the size of 1, and the loop
  // ends.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") return kClimbs;
    if (part.empty() || part == ".") return "the path has an empty or \".\" folder name";
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<std::string> ScenePathProblem(std::string_view path) {
  if (auto problem = ContentPathProblem(path)) return problem;
  if (!path.starts_with("Assets/")) return "a scene path starts with \"Assets/\"";
  // The character before the extension must belong to a name: in "Assets/.scene" it is the "/" at
  // index 6, so the path is refused. The size test keeps that index from going below 0.
  if (!path.ends_with(kSceneExtension) || path.size() <= kSceneExtension.size() ||
      path[path.size() - kSceneExtension.size() - 1] == '/')
    return "a scene path ends with \"<Name>.scene\"";
  return std::nullopt;
}

std::optional<std::string> ContentPathProblem(const std::filesystem::path& contentRoot, std::string_view path) {
  if (auto problem = ContentPathProblem(path)) return problem;
  return OutsideContentProblem(contentRoot, contentRoot / std::filesystem::path(path));
}

std::optional<std::string> OutsideContentProblem(const std::filesystem::path& contentRoot,
                                                 const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code error;
  // An empty root stands for the current folder. Both sides are resolved the same way, so a root
  // that is itself a symbolic link still matches its own files.
  const fs::path root = fs::weakly_canonical(contentRoot.empty() ? fs::path(".") : contentRoot, error);
  if (error) return "the content folder cannot be resolved (" + error.message() + ")";
  const fs::path real = fs::weakly_canonical(file, error);
  if (error) return "the path cannot be resolved (" + error.message() + ")";
  if (!Within(real, root)) return kClimbs;
  return std::nullopt;
}

}  // namespace orvo::engine
