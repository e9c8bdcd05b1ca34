#include "player/time_scale_controller.h"

#include "framework/game_events.h"
#include "platform/engine/engine.h"

namespace orvo {

void TimeScaleController::Start() {
  GameEvents& events = GameEvents::current();
  subscriptions_.Subscribe(events.GamePaused, [this] { engine().SetTimeScale(0); });
  subscriptions_.Subscribe(events.ResumeGameFromPause, [this] { engine().SetTimeScale(1); });
  subscriptions_.Subscribe(events.ExitToMenuPressed, [this] { engine().SetTimeScale(1); });
}

}  // namespace orvo
