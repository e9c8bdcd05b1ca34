#pragma once
// Run-time records that tell an operation's conditions which trigger invoked it and with what.
// They live for one invocation only, so they refer to the objects involved directly. The pre-init,
// init, close, variable-change, terminal, message-board and inventory select triggers pass none.
#include <string>
#include <utility>

#include "framework/event_types.h"
#include "interaction/operation_type.h"
#include "platform/engine/animator_state_info.h"

namespace orvo {

namespace engine {
class Animator;
}  // namespace engine

class CollisionList;
class Item;

// Built plain for OnClick, OnCollisionEnter and OnCollisionExit.
class InvokeEventData {
 public:
  explicit InvokeEventData(OperationType operationType) : operationType(operationType) {}
  virtual ~InvokeEventData() = default;

  OperationType operationType;
};

class CollisionListEventData : public InvokeEventData {
 public:
  CollisionListEventData(ChangeComparer cc, OperationType operationType, CollisionList& cl)
      : InvokeEventData(operationType), cl(&cl), cc(cc) {}

  CollisionList* cl;
  ChangeComparer cc;
};

class InventoryItemClickedEventData : public InvokeEventData {
 public:
  explicit InventoryItemClickedEventData(const Item& item)
      : InvokeEventData(OperationType::OnInventoryItemClicked), item(&item) {}

  const Item* item;
};

class OnReturnedFromZoomEventData : public InvokeEventData {
 public:
  OnReturnedFromZoomEventData(std::string scenePath, SceneType sceneType)
      : InvokeEventData(OperationType::OnReturnedFromZoom), scenePath(std::move(scenePath)), sceneType(sceneType) {}

  std::string scenePath;
  SceneType sceneType;
};

class OnAnimatorStateEventData : public InvokeEventData {
 public:
  OnAnimatorStateEventData(OperationType operationType, engine::Animator& animator,
                           engine::AnimatorStateInfo animatorStateInfo, int layerIndex)
      : InvokeEventData(operationType),
        animator(&animator),
        animatorStateInfo(animatorStateInfo),
        layerIndex(layerIndex) {}

  engine::Animator* animator;
  engine::AnimatorStateInfo animatorStateInfo;  // a copy: the animator moves on
  int layerIndex;
};

class OnAnimatorStateFinishTransition : public OnAnimatorStateEventData {
 public:
  OnAnimatorStateFinishTransition(engine::Animator& animator, engine::AnimatorStateInfo info, int layerIndex)
      : OnAnimatorStateEventData(OperationType::OnAnimatorStateEnterFinishTransition, animator, info, layerIndex) {}
};

class OnAnimatorStateEnterStartTransition : public OnAnimatorStateEventData {
 public:
  OnAnimatorStateEnterStartTransition(engine::Animator& animator, engine::AnimatorStateInfo info, int layerIndex)
      : OnAnimatorStateEventData(OperationType::OnAnimatorStateEnterStartTransition, animator, info, layerIndex) {}
};

class OnAnimatorStateExitEventData : public OnAnimatorStateEventData {
 public:
  OnAnimatorStateExitEventData(engine::Animator& animator, engine::AnimatorStateInfo info, int layerIndex)
      : OnAnimatorStateEventData(OperationType::OnAnimatorStateExit, animator, info, layerIndex) {}
};

}  // namespace orvo
