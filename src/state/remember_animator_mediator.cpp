/*
 * Puts the stored animator state back at start, then saves it again after each trigger or bool set
 * through the view and at intervals from OnFrame. All saves go through Store, which reads the
 * animator by the handle taken in OnStart.
 */
#include "state/remember_animator_mediator.h"

#include <string>

#include "framework/exceptions.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "state/animator_data.h"
#include "state/remembered_states.h"

namespace orvo {

void RememberAnimatorMediator::OnStart() {
  RememberAnimatorView& v = view();
  engine::GameObject& object = v.gameObject();
  auto* animator = object.GetComponent<engine::Animator>();
  if (!animator)
    throw OrvoEngineException("RememberAnimatorView on `" + object.Path() + "` has no Animator to remember.");
  animator_ = engine::MakeHandle(*animator);
  // Restoring comes before any store can run; otherwise the animator's initial state would
  // overwrite the remembered one.
  if (const auto stored = StatesOnStart().Retrieve(object, RememberType::Animator))
    AnimatorData::FromJson(*stored).ApplyTo(*animator);
  subscriptions.Subscribe(v.onTriggerSet, [this](const std::string&) { Store(); });
  subscriptions.Subscribe(v.onBoolSet, [this](const std::string&, bool) { Store(); });
  lastCheck_ = v.engine().time().time;
  started_ = true;
}

void RememberAnimatorMediator::OnFrame() {
  // Until OnStart has finished there is no animator handle to read and no start time to count
  // from.
  if (!started_) return;
  const double now = view().engine().time().time;
  // With the last check at 10.0, a frame at 11.0 waits and one at 11.02 stores; the next interval
  // then counts from 11.02. Stores caused by a trigger or bool do not move it.
  if (now - lastCheck_ <= 1) return;
  lastCheck_ = now;
  Store();
}

void RememberAnimatorMediator::Store() {
  // Fetched outside the try, so a failure to get the states is not logged as an animator failure
  // but passes on.
  RememberedStates& states = States();
  try {
    states.Store(view().gameObject(), RememberType::Animator, AnimatorData::Of(animator_.Get()).ToJson());
  } catch (const OrvoEngineException& error) {
    log::Error(std::string("Didn't save animator state because: ") + error.what());
  }
}

}  // namespace orvo
