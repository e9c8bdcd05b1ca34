#pragma once
// The developer-console line `Transform SCENE OBJECT/PATH`: logs where an object stands, so a
// runner script can check what the game's reactions did to it:
//
//   Transform `Room/Drawer` in `Room`: position (2.5, -1, 0), rotation (0, 0, 45), scale (1, 1, 1),
//   parent `Room`, sorting order 3
//
// Position and rotation are the world's (Euler degrees), the scale is local; numbers are rounded
// to the thousandth. The sorting order is told for an object with a sprite renderer.
#include <string>

namespace orvo::engine {
class Engine;
class GameObject;
}  // namespace orvo::engine

namespace orvo {

// Rounded to the thousandth so float noise never shows; -0 reads as 0.
std::string RoundedNumber(double value);
std::string TransformDescription(const engine::GameObject& object);
void RegisterTransformCommand(engine::Engine& engine);

}  // namespace orvo
