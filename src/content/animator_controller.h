#pragma once
// The AnimatorController record: an animator controller's data, read from an .asset file (see
// "Animator controllers" in the content format), which Animator components point at.
#include "content/record.h"
#include "platform/engine/animator_controller_data.h"

namespace orvo::content {

class FieldReader;

struct AnimatorController : Record {
  engine::AnimatorControllerData data;
};

// Checks the whole controller: every state a layer or transition names exists, every condition's
// parameter exists and its test suits the parameter's type.
void ReadAnimatorController(AnimatorController& controller, FieldReader& reader);

}  // namespace orvo::content
