#pragma once
// The click cache: a click on an interactable whose clicks may be cached (clickCacheEnabled) is
// held for CACHE_TIME seconds of game time. When the click started its reactions it needs nothing
// more and the cache lets go at once; when the object was busy, the click is replayed once, 0.05 s
// after a cache-enabled interactable's reactions finish within that time, if the object then has
// an on-click operation to run.
#include <string_view>

#include "interaction/interactable_view.h"
#include "platform/engine/handle.h"
#include "platform/engine/routine.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

namespace engine {
class GameObject;
}  // namespace engine

class IInteractable;

// Shows what the cache holds, for inspection; its mediator does the work.
class InteractableClickCacheView final : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "InteractableClickCacheView"; }

  engine::Handle<engine::GameObject> cachedInteractableObject;

 protected:
  bool WantsUpdate() const override { return false; }
};

class InteractableClickCacheMediator final : public mediation::MediatorOf<InteractableClickCacheView> {
 public:
  static constexpr float CACHE_TIME = 0.4f;
  // How long after a finished run the cached click is replayed.
  static constexpr float kReplayDelay = 0.05f;

  void OnRegister() override;

  // Null when nothing is cached (or the cached object is gone).
  InteractableView* cachedInteractable() const { return cachedInteractable_.Get(); }

  void OnClickInitiated(engine::GameObject& object);
  void OnReactInitiated(IInteractable& interactable);
  void OnReactFinished(IInteractable& interactable);

 private:
  void Cache(InteractableView& view);
  // Empties the cache and stops its pending auto-clear.
  void Clear();
  engine::Routine AutoClear();
  engine::Routine ReplayAfterFinish(engine::Handle<InteractableView> finished);

  engine::Handle<InteractableView> cachedInteractable_;
  engine::RoutineId autoClearCache_;
};

}  // namespace orvo
