#pragma once
// An authoring aid that records where a moved object started and where it finished: after every
// scene opening it puts two empty objects, "startPosition" and "finishPosition", beside its object
// (under the same parent) at its local position, and moves them to the object's local position
// whenever a position reaction starts or finishes moving it. A position reaction can send an object
// back to its traced start.
#include <string_view>

#include "platform/engine/handle.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

namespace engine {
class Transform;
}  // namespace engine

class TweenTracerView final : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "TweenTracerView"; }

  engine::Handle<engine::Transform> startPosition;
  engine::Handle<engine::Transform> finishPosition;

 protected:
  bool WantsUpdate() const override { return false; }
};

class TweenTracerMediator final : public mediation::MediatorOf<TweenTracerView> {
 public:
  static constexpr const char* kStartName = "startPosition";
  static constexpr const char* kFinishName = "finishPosition";

  void OnRegister() override;

  // Makes the two tracing objects afresh; the pair made before goes.
  void CreateTracers();
};

}  // namespace orvo
