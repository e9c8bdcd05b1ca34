/*
 * Switches game time off and on from pause events, with scaleBeforePause_ holding a value exactly
 * while a pause is in force.
 */
#include "player/time_scale_controller.h"

#include "framework/game_events.h"
#include "platform/engine/engine.h"

namespace orvo {

void TimeScaleController::Start() {
  GameEvents& events = GameEvents::current();
  // Tests whether a scale is noted, not its value, so a noted 0 still counts as paused.
  subscriptions_.Subscribe(events.GamePaused, [this] { scaleBeforePause_ ? Resume() : Pause(); });
  subscriptions_.Subscribe(events.ResumeGameFromPause, [this] { Resume(); });
  subscriptions_.Subscribe(events.ExitToMenuPressed, [this] {
    scaleBeforePause_.reset();
    engine().SetTimeScale(1);
  });
}

void TimeScaleController::Pause() {
  scaleBeforePause_ = engine().time().timeScale;
  engine().SetTimeScale(0);
}

void TimeScaleController::Resume() {
  // Makes a resume without a pause do nothing.
  if (!scaleBeforePause_) return;
  engine().SetTimeScale(*scaleBeforePause_);
  scaleBeforePause_.reset();
}

}  // namespace orvo
