/*
 * Keeps two marker objects beside the view's object and copies its local position to them as
 * reactions start and finish. The view holds the handles; the mediator creates the markers after a
 * scene opens and moves them on the reaction events. Until then the handles are empty and those
 * events change nothing.
 */
#include "player/tween_tracer.h"

#include <string>

#include "framework/game_events.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"

namespace orvo {

namespace {

// A sibling shares the object's parent, so local positions can be copied without conversion. An
// object without a parent needs a scene, which CreateTracers checks first.
engine::GameObject& MakeBeside(engine::GameObject& object, std::string name) {
  if (engine::GameObject* parent = object.parent()) return parent->CreateChild(std::move(name));
  return object.scene()->CreateObject(std::move(name));
}

void Drop(engine::Handle<engine::Transform>& tracer) {
  // The marker may already be gone, in which case only the handle is cleared.
  if (engine::Transform* t = tracer.Get()) t->gameObject().Destroy();
  tracer = {};
}

}  // namespace

void TweenTracerMediator::OnRegister() {
  GameEvents& events = GameEvents::current();
  subscriptions.Subscribe(events.AfterSceneOpen, [this](const std::string&, SceneType) { CreateTracers(); });
  subscriptions.Subscribe(events.PositionReactionStarted, [this](engine::GameObject& target) {
    TweenTracerView& v = view();
    // The event arrives for any object's reaction, so the target is compared with the view's own
    // object.
    if (engine::Transform* start = v.startPosition.Get(); start && &target == &v.gameObject())
      start->SetLocalPosition(v.transform().localPosition());
  });
  subscriptions.Subscribe(events.PositionReactionFinished, [this](engine::GameObject& target) {
    TweenTracerView& v = view();
    if (engine::Transform* finish = v.finishPosition.Get(); finish && &target == &v.gameObject())
      finish->SetLocalPosition(v.transform().localPosition());
  });
}

void TweenTracerMediator::CreateTracers() {
  TweenTracerView& v = view();
  if (!v.gameObject().scene()) return;
  Drop(v.startPosition);
  Drop(v.finishPosition);
  const engine::Vector3 here = v.transform().localPosition();
  engine::GameObject& start = MakeBeside(v.gameObject(), kStartName);
  engine::GameObject& finish = MakeBeside(v.gameObject(), kFinishName);
  start.transform().SetLocalPosition(here);
  finish.transform().SetLocalPosition(here);
  v.startPosition = engine::MakeHandle(start.transform());
  v.finishPosition = engine::MakeHandle(finish.transform());
}

}  // namespace orvo
