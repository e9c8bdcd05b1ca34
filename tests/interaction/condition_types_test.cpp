/*
 * Tests the condition types as content: that each can be built from its minimal record, that an
 * authored scene fills their fields, and which operation types each is offered for. The first test
 * writes its scene from the registry, so a newly registered type is tried without being named
 * here, though the expected counts must be raised. The second goes by position, so its indexes
 * have to follow the order of the conditions in the authored scene. The third compares a table
 * with every operation type there is.
 */
#include "interaction/condition_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "conditions_workshop.h"
#include "content/type_registry.h"
#include "interaction/collision_conditions.h"
#include "interaction/conditions.h"
#include "scenes/chapter.h"

namespace orvo::interaction_test {
namespace {

using CheckType = ControllerCondition::ControllerCheckType;

TEST(ConditionTypes, EveryTypeLoadsFromItsMinimalRecord) {
  // A registry of its own holds just what RegisterConditionTypes adds, so the counts below are
  // about these types alone.
  content::TypeRegistry own;
  RegisterConditionTypes(own);
  nlohmann::ordered_json conditions = nlohmann::ordered_json::array();
  nlohmann::ordered_json components = nlohmann::ordered_json::array();
  std::vector<std::type_index> recordTypes;
  std::vector<std::type_index> componentTypes;
  for (const content::TypeEntry* type : own.types()) {
    nlohmann::ordered_json json = {{"type", type->name}};
    // The example gives only the fields; the type's name is put in first and the example is merged
    // into it.
    json.update(nlohmann::ordered_json::parse(type->minimalExample));
    // The JSON and the C++ type are added in the same turn to matching lists, so index i means the
    // same type in both when the built objects are compared.
    const bool isRecord = type->kind == content::TypeKind::Record;
    (isRecord ? conditions : components).push_back(json);
    (isRecord ? recordTypes : componentTypes).push_back(type->type);
  }
  // Without fixed counts, an empty registry would pass the loops below with nothing checked.
  ASSERT_EQ(recordTypes.size(), 13u);
  ASSERT_EQ(componentTypes.size(), 1u);  // Controller

  // Conditions are written inline in an operation, so that is where they are built.
  const nlohmann::ordered_json file = {
      {"objects",
       {{{"name", "Board"},
         {"components",
          {{{"type", "InteractableView"},
            {"onClick",
             {{{"type", "Operation"},
               {"conditionCollection", {{"type", "ConditionCollection"}, {"conditions", conditions}}}}}}}}}},
        {{"name", "Holder"}, {"components", components}}}}};
  Workshop w;
  engine::Scene& scene = w.game.engine.scenes().CreateScene("Minimal");
  // The workshop's loader builds the text, not the registry above, since the file also needs types
  // such as InteractableView and Operation.
  w.game.loader.BuildFromText(scene, "Assets/Minimal.scene", file.dump());
  const auto& made = scene.Find("Board")->GetComponent<InteractableView>()->onClick.at(0)->conditionCollection->conditions;
  ASSERT_EQ(made.size(), recordTypes.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    const ACondition& condition = *made[i];
    // Through a reference to a polymorphic class, typeid gives the type of the object that was
    // made, not ACondition.
    EXPECT_EQ(std::type_index(typeid(condition)), recordTypes[i]);
  }
  // The component written in the file is looked for at index 1, behind the one the object holds at
  // 0.
  const engine::Component& controller = *scene.Find("Holder")->components().at(1);
  EXPECT_EQ(std::type_index(typeid(controller)), componentTypes[0]);
}

// Gives the condition at an index as the type the caller names. Another type there throws with the
// index in the message, and an index past the end throws from at(), so a caller can read fields
// from the result without a check for null.
template <class C>
const C& ConditionAt(const std::vector<ACondition*>& all, std::size_t i) {
  const auto* condition = dynamic_cast<const C*>(all.at(i));
  if (!condition) throw std::logic_error("condition " + std::to_string(i) + " is of another type");
  return *condition;
}

TEST(ConditionTypes, ReadTheirFields) {
  Workshop w;
  engine::Scene& scene = w.game.Load("Assets/Game/Scenes/Authored.scene");
  const auto& all = scene.Find("Board")->GetComponent<InteractableView>()->onClick.at(0)->conditionCollection->conditions;
  // Stops the test here if a condition was added or left out, before the indexes below point at
  // the wrong ones.
  ASSERT_EQ(all.size(), 13u);
  engine::GameObject& door = *scene.Find("Door");
  const CollisionList* slot = scene.Find("Slot")->GetComponent<CollisionList>();

  EXPECT_TRUE(ConditionAt<AnyItemSelectedCondition>(all, 0).anyItemSelected);
  const auto& animation = ConditionAt<AnimationCondition>(all, 1);
  // Handles are compared by address: the field must lead to the very component in the loaded
  // scene, not to an equal one.
  EXPECT_EQ(animation.target.Get(), door.GetComponent<engine::Animator>());
  EXPECT_TRUE(animation.useThisInteractableAsController);
  EXPECT_TRUE(animation.checkIfEventIsExactlyThis);
  EXPECT_EQ(animation.layerToCheck, 1);
  EXPECT_FALSE(animation.checkIsInState);
  EXPECT_EQ(animation.stateName, "Swing");
  const auto& controller = ConditionAt<ControllerCondition>(all, 2);
  EXPECT_EQ(controller.target.Get(), door.GetComponent<Controller>());
  EXPECT_EQ(controller.whatToCheck, CheckType::RunningSequence);
  EXPECT_EQ(controller.stateName, "Swing");
  EXPECT_FALSE(controller.checkIsInState);
  EXPECT_EQ(controller.layerToCheck, 1);
  const auto& collision = ConditionAt<CollisionCondition>(all, 3);
  EXPECT_EQ(collision.collisionList.Get(), slot);
  EXPECT_EQ(collision.target.Get(), scene.Find("Gear")->GetComponent<CollisionListTag>());
  EXPECT_TRUE(collision.useSelectableAsTarget);
  const auto& count = ConditionAt<CollisionCountCondition>(all, 4);
  EXPECT_EQ(count.collisionList.Get(), slot);
  EXPECT_EQ(count.equalityComparer, EqualityComparer::LessOrEqual);
  EXPECT_EQ(count.changeComparer, ChangeComparer::Decreased);  // written as its number
  EXPECT_TRUE(count.checkIfEventIsExactlyThis);
  EXPECT_EQ(count.value, 3);
  EXPECT_EQ(count.tag, "brass");
  const auto& connected = ConditionAt<CollidersConnectedCondition>(all, 5);
  // The size is asserted first, as reading targets[1] from a shorter vector would be undefined.
  ASSERT_EQ(connected.targets.size(), 2u);
  EXPECT_EQ(connected.targets[1].Get(), slot);
  ASSERT_EQ(connected.connectors.size(), 1u);
  const auto& tweening = ConditionAt<TweeningCondition>(all, 6);
  EXPECT_EQ(tweening.target.Get(), &scene.Find("Crate")->transform());
  ASSERT_EQ(tweening.targets.size(), 1u);
  EXPECT_EQ(tweening.targets[0].Get(), &door.transform());
  EXPECT_TRUE(tweening.isTweening);
  const auto& selectable = ConditionAt<SelectableCondition>(all, 7);
  EXPECT_EQ(selectable.isThisTargetSelected.Get(), scene.Find("Gear"));
  // Both flags are set although they contradict each other. This test reads fields and never asks
  // whether the condition is fulfilled.
  EXPECT_TRUE(selectable.isAnythingSelected);
  EXPECT_TRUE(selectable.isNothingSelected);
  EXPECT_EQ(ConditionAt<ReturnedFromZoomCondition>(all, 8).whichZoom.path,
            "Assets/Game/Scenes/Workshop.scene");
  EXPECT_EQ(ConditionAt<LastZoomOpenedCondition>(all, 9).lastZoomOpened.path,
            "Assets/Game/Scenes/Authored.scene");
  EXPECT_EQ(ConditionAt<TimeSynchronizedCondition>(all, 10).isTimeSynchronized,
            TimeSynchronizedCondition::TimeSyncState::No);
  const auto& remote = ConditionAt<RemoteConfigCondition>(all, 11);
  EXPECT_EQ(remote.remoteConfigVariableName, "winterEvent");
  EXPECT_TRUE(remote.checkForEnabled);
  EXPECT_TRUE(remote.checkForDisabled);
  const auto& other = ConditionAt<OtherGameCondition>(all, 12);
  // The other game is held by pointer, so a null has to end the test before its id is read.
  ASSERT_NE(other.otherGame, nullptr);
  EXPECT_EQ(other.otherGame->appleAppId, "1234567890");
  EXPECT_TRUE(other.isAvailableOnCurrentPlatform);
}

TEST(Conditions, AreOfferedForTheirOperationTypes) {
  using Offer = bool (*)(OperationType);
  // A row with an empty list and all set to false expects the condition to be offered for no type,
  // as LastZoomOpened does; with all set to true the list is not needed.
  struct Case {
    const char* name;
    Offer offer;
    std::vector<OperationType> only;  // empty with `all`: every type
    bool all;
  };
  const std::vector<Case> cases = {
      {"AnyItemSelected", AnyItemSelectedCondition::ShowForOperationType,
       {OperationType::OnSelectItem, OperationType::OnClick}, false},
      {"Animation", AnimationCondition::ShowForOperationType, {}, true},
      {"Controller", ControllerCondition::ShowForOperationType, {OperationType::OnClick}, false},
      {"Collision", CollisionCondition::ShowForOperationType, {}, true},
      {"CollisionCount", CollisionCountCondition::ShowForOperationType, {}, true},
      {"CollidersConnected", CollidersConnectedCondition::ShowForOperationType, {}, true},
      {"Tweening", TweeningCondition::ShowForOperationType, {}, true},
      {"Selectable", SelectableCondition::ShowForOperationType, {}, true},
      {"ReturnedFromZoom", ReturnedFromZoomCondition::ShowForOperationType, {OperationType::OnReturnedFromZoom}, false},
      {"LastZoomOpened", LastZoomOpenedCondition::ShowForOperationType, {}, false},
      {"TimeSynchronized", TimeSynchronizedCondition::ShowForOperationType, {}, true},
      {"RemoteConfig", RemoteConfigCondition::ShowForOperationType, {}, true},
      {"OtherGame", OtherGameCondition::ShowForOperationType, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Going through all the named operation types also checks the refusals: Controller must say
    // yes to OnClick and no to every other type. A type added to the names is checked against each
    // row at once.
    for (const auto& entry : OperationTypeNames()) {
      SCOPED_TRACE(std::string(entry.name));
      const bool listed = std::find(c.only.begin(), c.only.end(), entry.value) != c.only.end();
      EXPECT_EQ(c.offer(entry.value), c.all || listed);
    }
  }
}

}  // namespace
}  // namespace orvo::interaction_test
