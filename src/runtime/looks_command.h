#pragma once
// The developer-console line `Looks SCENE OBJECT/PATH`: logs how an object looks now, so a runner
// script can check what visual reactions did to it and what its interaction icon shows:
//
//   Looks of `Room/Lamp` in `Room`: active; sprite drawn, colour (1, 0.8, 0.4, 1), fade amount 0;
//   animator in `Lit`, speed 1; particles playing, 12 alive; video playing at 1.25 of 4 s;
//   icon shown, Use, picture `Assets/Demo/Pictures/icon-use.png`
//
// Each part is told for an object that has the component (the icon: its own or the first one
// under it); numbers are rounded to the thousandth.
#include <string>

namespace orvo::engine {
class Engine;
class GameObject;
}  // namespace orvo::engine

namespace orvo {

std::string LooksDescription(const engine::GameObject& object);
void RegisterLooksCommand(engine::Engine& engine);

}  // namespace orvo
