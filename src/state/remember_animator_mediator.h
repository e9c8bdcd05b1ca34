#pragma once
// Remembers the state of the object's animator (see AnimatorData): put back when the object
// starts, stored at once whenever a reaction sets a trigger or a bool through the view, and every
// second of game time in between, so a state machine that moves on by itself is kept too.
#include "platform/engine/animator.h"
#include "platform/engine/handle.h"
#include "state/animator_data.h"
#include "state/remember_views.h"

namespace orvo {

class RememberAnimatorMediator : public RememberMediator<RememberAnimatorView> {
 public:
  static constexpr char PIPE = AnimatorData::PIPE;

  // The animator's state now, under the object's location. A failure of the animator (one with
  // no layers) is logged as "Didn't save animator state because: <why>" and the game goes on.
  void Store();

  // Null before the start, and once the animator is gone.
  engine::Animator* animator() const { return animator_.Get(); }
  // Game seconds at the last periodic store.
  double lastCheck() const { return lastCheck_; }

 protected:
  // An object without an Animator is OrvoEngineException naming it.
  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Handle<engine::Animator> animator_;
  double lastCheck_ = 0;
  bool started_ = false;
};

}  // namespace orvo
