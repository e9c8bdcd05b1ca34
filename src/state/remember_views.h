#pragma once
// The views that make a scene object's changes survive its scene being closed and reopened (and,
// with the save, the game being continued): each one's mediator stores one kind of state in the
// game state's remembered states and puts it back when the object starts again.
//
//   RememberSceneObjectView  the object's active flag, and optionally its alpha, position and
//                            rotation; stored when a reaction changes it and before every save.
//   RememberAnimatorView     the animator's parameters, layer weights and states; stored every
//                            second and whenever a reaction sets a trigger or a bool.
//   RememberSpriteView       whether the sprite renderer is enabled; stored whenever it changes.
// (The interactable's enabled flag has its view beside the interactable.)
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/event.h"
#include "state/remember_view.h"

namespace orvo {

class RememberSceneObjectView : public RememberView {
 public:
  using RememberView::RememberView;
  std::string_view TypeName() const override { return "RememberSceneObjectView"; }

  // The object's active flag when nothing is remembered.
  bool activeOnStart = true;
  // Which parts are remembered.
  bool saveActive = true;
  bool saveAlpha = false;
  bool savePosition = false;
  bool saveRotation = false;

  engine::Event<std::optional<bool>> onChangedByReaction;
  engine::Event<> onInitialized;

  // What a reaction that shows or hides the object calls: sets the active flag when it differs,
  // then raises onChangedByReaction (whose mediator stores the state at once).
  void ChangeByReaction(bool active);
  // The remembered state has been applied.
  bool WasInitialized() const { return initialized_; }
  void SetInitialized();

 private:
  bool initialized_ = false;
};

class RememberAnimatorView : public RememberView {
 public:
  using RememberView::RememberView;
  std::string_view TypeName() const override { return "RememberAnimatorView"; }

  engine::Event<const std::string&> onTriggerSet;
  engine::Event<const std::string&, bool> onBoolSet;

  // Called by the reactions that set a trigger or a bool on the object's animator, after they
  // set it.
  void AnimatorTriggerSet(const std::string& parameterName) { onTriggerSet(parameterName); }
  void AnimatorBoolSet(const std::string& parameterName, bool value) { onBoolSet(parameterName, value); }

 protected:
  bool WantsUpdate() const override { return true; }
};

class RememberSpriteView : public RememberView {
 public:
  using RememberView::RememberView;
  std::string_view TypeName() const override { return "RememberSpriteView"; }

  // Whether the sprite renderer is enabled when nothing is remembered.
  bool activeOnStart = true;

  // Enables or disables the object's sprite renderer and stores "1" or "0" for it at once. An
  // object without a sprite renderer is OrvoEngineException naming it; without a loaded game
  // state, NotLoadedException.
  void ChangeActive(bool enable);
};

}  // namespace orvo
