#include "services/timer_view.h"

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/mediation/injector.h"
#include "scenes/scene_kind.h"
#include "services/opened_scene_types.h"
#include "services/timer_service.h"

namespace orvo {

void TimerMediator::Inject(mediation::Injector& injector) {
  timerService_ = injector.GetShared<ITimerService>();
  if (injector.Has<IOpenedSceneTypes>()) {
    openedScenes_ = injector.GetShared<IOpenedSceneTypes>();
  } else {
    openedScenes_ = std::make_shared<LoadedSceneTypes>(view().engine().scenes(), FigureOutSceneType);
  }
}

void TimerMediator::OnRegister() {
  unloadedSubscription_ = view().engine().scenes().sceneUnloaded.Add([this](const engine::Scene&) {
    timerService_->KillAllListenersFromUnloadedScenes(openedScenes_->OpenedSceneTypes());
  });
  view().SetFrameCallback([this] { timerService_->Update(openedScenes_->OpenedSceneTypes()); });
}

void TimerMediator::OnRemove() {
  view().SetFrameCallback(nullptr);
  view().engine().scenes().sceneUnloaded.Remove(unloadedSubscription_);
  unloadedSubscription_ = 0;
}

}  // namespace orvo
