#pragma once
// Content-relative paths ("Assets/Game/Scenes/Room.scene"): always "/"-separated, never absolute,
// never climbing out of the content folder, neither by their text nor through symbolic links.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvo::engine {

// Why a content path is refused, or nothing when it is acceptable.
std::optional<std::string> ContentPathProblem(std::string_view path);
// The same, plus the form of a scene path: "Assets/<folders>/<Name>.scene".
std::optional<std::string> ScenePathProblem(std::string_view path);

// The form check, then where the path leads on disk: resolved through every symbolic link, it must
// end inside the real path of `contentRoot`; a path that leaves it gets the climbing path's
// problem. A path to nothing is judged by the part of it that exists.
std::optional<std::string> ContentPathProblem(const std::filesystem::path& contentRoot, std::string_view path);
// The same check for a file already joined to a root (`file` as given, `contentRoot` the folder it
// must stay in).
std::optional<std::string> OutsideContentProblem(const std::filesystem::path& contentRoot,
                                                 const std::filesystem::path& file);

inline constexpr std::string_view kSceneExtension = ".scene";

}  // namespace orvo::engine
