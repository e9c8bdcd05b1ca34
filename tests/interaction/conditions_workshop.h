#pragma once
// The stage the condition tests play on: the Workshop scene of the conditions fixture, loaded the
// way a game loads it. Door carries the interactable view every condition is asked for, an
// animator on Door.asset (Base: Idle <-> Swing, half-second blends on the triggers Push and
// Rest; Glow: Dim -> Bright on Shine) and a Controller; Hatch1 and Hatch2 are animated the same
// way. Slot1..Slot3 are collision lists three units apart, each the neighbour of the next; Gear1
// and Gear2 carry the tag "brass", Gear3 "steel", and the object named Gear none. Crate has a
// sprite renderer, Pebble nothing but its transform.
#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "interaction/collision_list.h"
#include "interaction/condition.h"
#include "interaction/condition_collection.h"
#include "interaction/condition_types.h"
#include "interaction/controller.h"
#include "interaction/interactable_types.h"
#include "interaction/interactable_view.h"
#include "interaction/operation.h"
#include "interaction/operation_types.h"
#include "interaction/selectable_manager.h"
#include "interaction_harness.h"
#include "platform/engine/animator.h"
#include "platform/log/log.h"
#include "scenes/scene_records_types.h"

namespace orvo::interaction_test {

inline std::filesystem::path ConditionsFixture() { return std::filesystem::path(ORVO_FIXTURES) / "conditions"; }

// The types a game registers before it reads the fixture's scenes.
inline bool RegisterConditionGame(Game& game) {
  RegisterOperationTypes(game.registry);
  RegisterInteractableTypes(game.registry);
  RegisterSceneRecordTypes(game.registry);
  RegisterConditionTypes(game.registry);
  return true;
}

struct Workshop {
  engine::GameObject& Object(const std::string& path) const {
    engine::GameObject* object = scene.Find(path);
    if (!object) throw std::logic_error("no object " + path);
    return *object;
  }
  template <class C>
  C& Get(const std::string& path) const {
    C* component = Object(path).GetComponent<C>();
    if (!component) throw std::logic_error("no component on " + path);
    return *component;
  }
  CollisionList& Slot(int number) const { return Get<CollisionList>("Slot" + std::to_string(number)); }
  // Puts a gear at x on the slots' line (slot n is centred at 3(n - 1)) and lets physics see it.
  void Place(const std::string& gear, float x) {
    Object(gear).transform().SetPosition({x, 0, 0});
    game.Tick();
  }
  void Remove(const std::string& gear) {
    Object(gear).transform().SetPosition({x(gear), 20, 0});
    game.Tick();
  }
  float x(const std::string& gear) const { return Object(gear).transform().position().x; }

  Game game{ConditionsFixture()};
  bool registered = RegisterConditionGame(game);
  engine::Scene& scene = game.Load("Assets/Game/Scenes/Workshop.scene");
  InteractableView& door = Get<InteractableView>("Door");
  engine::Animator& doorAnimator = Get<engine::Animator>("Door");
  SelectableManagerView& selectables = Get<SelectableManagerView>("Selectables");
};

// An operation that holds one condition, checked the way the interactable checks it.
struct Guarded {
  explicit Guarded(ACondition& condition, OperationType type = OperationType::OnClick,
                   std::string description = "guarded") {
    collection.conditions = {&condition};
    operation.conditionCollection = &collection;
    operation.operationType = type;
    operation.description = std::move(description);
  }
  ConditionCollection collection;
  Operation operation;
};

// The error `act` throws, with its inner errors, or "no error".
inline std::string ErrorOf(const std::function<void()>& act) {
  try {
    act();
  } catch (const std::exception& error) {
    return log::DescribeException(error);
  }
  return "no error";
}

}  // namespace orvo::interaction_test
