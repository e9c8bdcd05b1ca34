#pragma once
// The game's main camera: the camera that looks at the main scene, as opposed to the cameras of the
// close-ups, the pager and the pause screen drawn over it. Content marks it by naming its object
// "Main Camera", as every regular scene of a game does.
#include <string_view>

namespace orvo::engine {

class Camera;
class Engine;

inline constexpr std::string_view kMainCameraName = "Main Camera";

// The first active-and-enabled camera on an object named "Main Camera", in the loaded scenes in
// load order, then in the keep-alive scene; null when there is none.
Camera* FindMainCamera(Engine& engine);
// The first active-and-enabled camera of all, searched in the same order; null when there is none.
Camera* FindFirstCamera(Engine& engine);

}  // namespace orvo::engine
