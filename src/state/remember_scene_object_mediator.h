#pragma once
// Remembers a scene object's active flag and, as its view asks, alpha, position and rotation.
//
// The state string has four fields joined by ";": active;alpha;position;rotation. A field is "x"
// while it is not remembered or does not differ from the object's start; otherwise the active
// flag and alpha-is-one are "1" or "0", and position and rotation (Euler degrees) are
// "<x>|<y>|<z>" with two decimals. "0;x;x;x" is an object hidden since it started.
//
// Reading takes the older forms too: one field (only the active flag: "1" is active, anything
// else is not, none is activeOnStart) and three (no rotation). Any other count changes nothing.
// Numbers are written and read in one fixed form, "." before the decimals, whatever the locale.
//
// The state is stored when a reaction changes the object (ChangeByReaction) and before every save
// ("ON_BEFORE_SAVE"); changes made any other way are not stored when the scene closes.
#include <optional>
#include <string>

#include "platform/engine/math.h"
#include "state/remember_views.h"

namespace orvo {

class RememberSceneObjectMediator : public RememberMediator<RememberSceneObjectView> {
 public:
  // The current state string. With saveAlpha on, an object without a sprite renderer is
  // OrvoEngineException naming it.
  std::string Serialize() const;
  // Applies a stored state (none: nothing is stored) and marks the view initialized. A number that
  // does not read is std::invalid_argument "For string <text>", with the fields before it applied;
  // a first-version string that cannot set the active flag is GameStateException "Game Object
  // <name> should have changed state to <wanted> but still is <actual>.".
  void Apply(const std::optional<std::string>& state);

  bool awoken() const { return awoken_; }

 protected:
  void Register() override;
  void OnStart() override;

 private:
  void Store();

  bool defaultIsAlphaOne_ = false;
  engine::Vector3 defaultPosition_;
  engine::Vector3 defaultRotation_;
  bool awoken_ = false;
};

}  // namespace orvo
