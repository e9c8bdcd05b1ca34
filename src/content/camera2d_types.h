#pragma once
// The 2D camera framework's components and records under their content names:
//
//   {"type": "CameraRig2D", "horizontalFollowSmoothness": 0.15, "verticalFollowSmoothness": 0.15,
//    "followMode": "Weighted",
//    "targets": [{"type": "CameraFollowTarget", "target": {"object": "Player"}, "offset": [0, 1]}],
//    "bounds": {"type": "CameraBounds", "left": -12, "bottom": -5, "right": 12, "top": 5}}
//   {"type": "CameraCinematics", "endDuration": 1, "targets": [{"type": "CinematicTarget",
//    "target": {"object": "Clock"}, "easeInDuration": 0.5, "ease": "EaseOut", "holdDuration": 2, "zoom": 1.5}]}
//   {"type": "CameraTriggerZone", "size": [4, 3], "focusPoint": {"object": "Window"}, "influence": 0.6}
//   Assets/…/Small Shake.asset: {"type": "ShakePreset", "amplitude": [0.2, 0.1], "frequency": 18, "duration": 0.4}
#include "content/record.h"
#include "platform/camera2d/shake_preset.h"

namespace orvo::content {

class TypeRegistry;

// A shake preset as authored: the camera reactions name one by its file.
struct ShakePresetRecord final : Record {
  camera2d::ShakePreset preset;
};

void RegisterCamera2DTypes(TypeRegistry& registry);

}  // namespace orvo::content
