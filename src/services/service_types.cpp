#include "services/service_types.h"

#include "content/type_registry.h"
#include "services/timer_view.h"
// Timeline controller.
#include "services/timeline_controller_view.h"

namespace orvo {

void RegisterServiceTypes(content::TypeRegistry& registry) {
  registry.Component<TimerView>("TimerView");
  // Timeline controller.
  registry.Component<TimelineControllerView>("TimelineControllerView");
}

}  // namespace orvo
