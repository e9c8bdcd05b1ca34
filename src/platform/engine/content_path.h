#pragma once
// Content-relative paths ("Assets/Game/Scenes/Room.scene"): always "/"-separated, never absolute,
// never climbing out of the content folder.
#include <optional>
#include <string>
#include <string_view>

namespace orvo::engine {

// Why a content path is refused, or nothing when it is acceptable.
std::optional<std::string> ContentPathProblem(std::string_view path);
// The same, plus the form of a scene path: "Assets/<folders>/<Name>.scene".
std::optional<std::string> ScenePathProblem(std::string_view path);

inline constexpr std::string_view kSceneExtension = ".scene";

}  // namespace orvo::engine
