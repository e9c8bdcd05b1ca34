#pragma once
// The skeleton the skeletal tests play: a guard with a looping idle, a one-shot wave and a
// zero-length blink, two slots and a winter skin.
#include "platform/skeletal/skeleton_data.h"

namespace orvo::skeletal::test_support {

inline SkeletonData GuardData() {
  SkeletonData data;
  data.name = "Guard";
  data.height = 400;
  data.slots = {"body", "hat"};
  data.animations = {{"Idle", 1, true}, {"Wave", 0.5f, false}, {"Blink", 0, false}};
  data.skins = {{"default", {{"body", "Assets/Guard/body.png"}, {"hat", "Assets/Guard/cap.png"}}},
                {"Winter", {{"hat", "Assets/Guard/fur-hat.png"}}}};
  return data;
}

}  // namespace orvo::skeletal::test_support
