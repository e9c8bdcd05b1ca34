#pragma once
// The screen faders under their content names:
//
//   {"type": "Fader", "canvasGroup": {"object": "Faders/Color Fader"}}   beside a ScreenFade
//   {"type": "FadeView", "colorFader": {"object": "Faders/Color Fader"},
//    "imageFader": {"object": "Faders/Image Fader"}}                     in the persistent scene
namespace orvo {

namespace content {
class TypeRegistry;
}  // namespace content

// "Fader" and "FadeView".
void RegisterFadeTypes(content::TypeRegistry& registry);

}  // namespace orvo
