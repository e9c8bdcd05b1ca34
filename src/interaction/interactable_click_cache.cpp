/*
 * Remembers one clicked interactable and may run its click again after a set of reactions ends.
 * Three game events drive it: an initiated click fills the cache, a reaction start on the same
 * object empties it, and a reaction finish starts the delayed replay. Cache and Clear keep the
 * handle, the timer id and the view's inspection copy in step.
 */
#include "interaction/interactable_click_cache.h"

#include "framework/game_events.h"
#include "interaction/interactable_view.h"
#include "interaction/invoke_event_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace orvo {

namespace {

InteractableView* CacheEnabled(IInteractable& interactable) {
  auto* view = dynamic_cast<InteractableView*>(&interactable);
  return view && view->clickCacheEnabled ? view : nullptr;
}

}  // namespace

void InteractableClickCacheMediator::OnRegister() {
  GameEvents& events = GameEvents::current();
  subscriptions.Subscribe(events.InteractableObjectClickInitiated,
                          [this](engine::GameObject& object) { OnClickInitiated(object); });
  subscriptions.Subscribe(events.ReactionCollectionReactInitiated,
                          [this](IInteractable& interactable) { OnReactInitiated(interactable); });
  subscriptions.Subscribe(events.ReactionCollectionReactFinished,
                          [this](IInteractable& interactable) { OnReactFinished(interactable); });
}

void InteractableClickCacheMediator::OnClickInitiated(engine::GameObject& object) {
  InteractableView* view = object.GetComponent<InteractableView>();
  if (!view || !view->clickCacheEnabled) return;
  // Stops the previous click's timer too; left running, one started 0.3 s ago would empty the new
  // entry after 0.1 s instead of 0.4 s.
  Clear();
  Cache(*view);
}

void InteractableClickCacheMediator::OnReactInitiated(IInteractable& interactable) {
  InteractableView* view = CacheEnabled(interactable);
  // A run on another interactable leaves the waiting click in place.
  if (view && view == cachedInteractable_.Get()) Clear();
}

void InteractableClickCacheMediator::OnReactFinished(IInteractable& interactable) {
  InteractableClickCacheView& v = view();
  if (!v.isActiveAndEnabled()) return;
  auto* finished = dynamic_cast<InteractableView*>(&interactable);
  v.engine().routines().Start(v, ReplayAfterFinish(engine::Handle<InteractableView>(finished)));
}

void InteractableClickCacheMediator::Cache(InteractableView& interactable) {
  cachedInteractable_ = engine::Handle<InteractableView>(&interactable);
  InteractableClickCacheView& v = view();
  v.cachedInteractableObject = engine::MakeHandle(interactable.gameObject());
  if (v.isActiveAndEnabled()) autoClearCache_ = v.engine().routines().Start(v, AutoClear());
}

void InteractableClickCacheMediator::Clear() {
  InteractableClickCacheView& v = view();
  v.engine().routines().Stop(autoClearCache_);
  autoClearCache_ = {};
  cachedInteractable_ = {};
  v.cachedInteractableObject = {};
}

engine::Routine InteractableClickCacheMediator::AutoClear() {
  co_await engine::WaitSeconds{CACHE_TIME};
  // The id is dropped first, because Clear would otherwise stop the very routine that is calling
  // it.
  autoClearCache_ = {};
  Clear();
}

engine::Routine InteractableClickCacheMediator::ReplayAfterFinish(engine::Handle<InteractableView> finished) {
  co_await engine::WaitSeconds{kReplayDelay};
  // Looked up only after the wait: during those 0.05 s either object may go away, and the cache
  // may be emptied or refilled.
  const InteractableView* done = finished.Get();
  InteractableView* cached = cachedInteractable_.Get();
  if (!done || !done->clickCacheEnabled || !cached) co_return;
  const Operation* operation = cached->GetCurrentOnClickOperation(true);
  if (!operation) co_return;
  const InvokeEventData data(OperationType::OnClick);
  // Emptied before the run, so this entry cannot be replayed twice; the run goes on with the local
  // pointer.
  Clear();
  operation->CheckAndReact(*cached, &data);
}

}  // namespace orvo
