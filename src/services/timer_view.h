#pragma once
// Drives the timer service: placed in a scene that stays loaded, it gets a TimerMediator, which
// advances the service every frame and drops the callbacks of scenes as they unload.
//
// A mediator is not updated by the engine; its view is. So the view runs, in its Update, the one
// per-frame callback its mediator hands it on registration and takes back on removal, and the
// timer advances in the components' update step like every other per-frame behaviour.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/event_types.h"

#include "platform/engine/event.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class ITimerService;

class TimerView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "TimerView"; }

  // Replaces the per-frame callback; an empty one stops it.
  void SetFrameCallback(std::function<void()> callback) { frame_ = std::move(callback); }
  bool hasFrameCallback() const { return static_cast<bool>(frame_); }
  // What Update runs each frame, for whoever measures or drives it apart from the frame loop.
  void RunFrameCallback() {
    if (frame_) frame_();
  }

 protected:
  void Update() override { RunFrameCallback(); }

 private:
  std::function<void()> frame_;
};

class TimerMediator : public mediation::MediatorOf<TimerView> {
 public:
  void Inject(mediation::Injector& injector) override;
  // Subscribes to the engine's scene-unloaded notification and starts the per-frame update.
  void OnRegister() override;
  // Stops the update; the subscription goes with the mediator's others.
  void OnRemove() override;

  ITimerService& timerService() const { return *timerService_; }
  // What the bound IOpenedSceneTypes answers now; nothing is open while none is there. Asked each
  // time: the scene controller may come after the timer.
  std::vector<SceneType> OpenedSceneTypes() const;

 private:
  std::shared_ptr<ITimerService> timerService_;
};

}  // namespace orvo
