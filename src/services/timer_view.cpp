#include "services/timer_view.h"

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/mediation/injector.h"
#include "services/opened_scene_types.h"
#include "services/timer_service.h"

namespace orvo {

void TimerMediator::Inject(mediation::Injector& injector) { timerService_ = injector.GetShared<ITimerService>(); }

void TimerMediator::OnRegister() {
  subscriptions.Subscribe(view().engine().scenes().sceneUnloaded, [this](const engine::Scene&) {
    timerService_->KillAllListenersFromUnloadedScenes(OpenedSceneTypes());
  });
  // Which scenes are open is asked only when something is due: it is a query of the scene
  // controller that a frame with nothing due would pay for in vain.
  view().SetFrameCallback([this] {
    if (timerService_->AnyDue()) timerService_->Update(OpenedSceneTypes());
  });
}

void TimerMediator::OnRemove() { view().SetFrameCallback(nullptr); }

std::vector<SceneType> TimerMediator::OpenedSceneTypes() const {
  const IOpenedSceneTypes* opened = injector().Find<IOpenedSceneTypes>();
  return opened ? opened->OpenedSceneTypes() : std::vector<SceneType>();
}

}  // namespace orvo
