/*
 * Checks that the object held by a SelectableManagerView follows the global selection events, and
 * that the interaction components load from scene text. Selection events go from
 * GameEvents::current() to the mediator bound to the view, and the tests read the result from the
 * view. The loading tests pass JSON to the loader of a Game and inspect the components it built,
 * or the error it raised.
 */
#include "interaction/selectable_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>

#include "framework/game_events.h"
#include "interaction/collision_list.h"
#include "interaction_harness.h"
#include "platform/mediation/context.h"
#include "support/context_root.h"

namespace orvo::interaction_test {
namespace {

// A Game whose engine runs a context that pairs the manager view with its mediator. The context
// has to be started before a view is added, or the view would get no mediator to listen for it.
struct Mediated {
  explicit Mediated(const std::filesystem::path& root = Fixture()) : game(root) {
    test::StartContext(game.engine, [](mediation::Context& context) {
      context.mediationBinder().Bind<SelectableManagerView, SelectableManagerMediator>();
    });
  }
  Game game;
};

TEST(SelectableManager, FollowsSelectionEventsWhileItsViewLives) {
  GameEvents& events = GameEvents::current();
  // GameEvents::current() is shared and may already have handlers, so the test compares with the
  // counts from before instead of fixed numbers.
  const std::size_t selectedHandlers = events.ObjectSelected.size();
  const std::size_t clearedHandlers = events.ClearSelected.size();
  Mediated m;
  engine::Scene& room = m.game.engine.scenes().CreateScene("Room");
  engine::GameObject& managerObject = room.CreateObject("Selectables");
  const SelectableManagerView& manager = managerObject.AddComponent<SelectableManagerView>();
  engine::GameObject& lamp = room.CreateObject("Lamp");
  engine::GameObject& key = room.CreateObject("Key");
  EXPECT_EQ(events.ObjectSelected.size(), selectedHandlers + 1);
  EXPECT_EQ(events.ClearSelected.size(), clearedHandlers + 1);

  // Clearing with nothing selected leaves it empty.
  events.ClearSelectedObjects();
  EXPECT_EQ(manager.GetCurrentSelectedObjects(), nullptr);
  events.ObjectSelectedEvent(lamp);
  EXPECT_EQ(manager.GetCurrentSelectedObjects(), &lamp);
  events.ObjectSelectedEvent(key);
  EXPECT_EQ(manager.GetCurrentSelectedObjects(), &key);
  events.ClearSelectedObjects();
  EXPECT_EQ(manager.GetCurrentSelectedObjects(), nullptr);

  // A selected object that goes leaves nothing selected.
  events.ObjectSelectedEvent(lamp);
  // No clear event is sent here. The manager has to report null by itself once its object is
  // destroyed, not hand out a dangling pointer.
  m.game.engine.DestroyImmediate(lamp);
  EXPECT_EQ(manager.GetCurrentSelectedObjects(), nullptr);

  // The handlers must go together with the view, or a later event would reach a manager that no
  // longer exists.
  m.game.engine.DestroyImmediate(managerObject);
  EXPECT_EQ(events.ObjectSelected.size(), selectedHandlers);
  EXPECT_EQ(events.ClearSelected.size(), clearedHandlers);
  events.ObjectSelectedEvent(key);  // reaches nobody
}

TEST(SelectableManager, StartsWithTheSelectionItsSceneNames) {
  Mediated m;
  engine::Scene& scene = m.game.engine.scenes().CreateScene("Room");
  // Selectables is listed before Lamp, so the reference names an object that comes later in the
  // text and must still be resolved.
  m.game.loader.BuildFromText(scene, "Assets/Room.scene", R"({"objects": [
    {"name": "Selectables", "components": [{"type": "SelectableManagerView", "selectedObject": {"object": "Lamp"}}]},
    {"name": "Lamp"}
  ]})");
  const auto& manager = *scene.Find("Selectables")->GetComponent<SelectableManagerView>();
  EXPECT_EQ(manager.GetCurrentSelectedObjects(), scene.Find("Lamp"));
  GameEvents::current().ClearSelectedObjects();
  EXPECT_EQ(manager.GetCurrentSelectedObjects(), nullptr);
}

// {"type": name} plus the fields of the type's minimal example.
std::string MinimalRecord(const content::TypeEntry& type) {
  nlohmann::ordered_json json = {{"type", type.name}};
  // The example's fields are merged behind `type`: an example of {"a": 1} for a type X gives
  // {"type": "X", "a": 1}.
  json.update(nlohmann::ordered_json::parse(type.minimalExample));
  return json.dump();
}

TEST(InteractionTypes, EveryTypeLoadsFromItsMinimalRecord) {
  content::TypeRegistry registry;
  RegisterInteractionTypes(registry);
  // A newly registered type fails here until the count is raised.
  ASSERT_EQ(registry.types().size(), 3u);
  Game game(Fixture());
  for (const content::TypeEntry* type : registry.types()) {
    SCOPED_TRACE(type->name);
    engine::Scene& scene = game.engine.scenes().CreateScene(type->name);
    game.loader.BuildFromText(scene, "Assets/Minimal.scene",
                              R"({"objects": [{"name": "O", "components": [)" + MinimalRecord(*type) + "]}]}");
    const auto& components = scene.Find("O")->components();
    // The object already has one component of its own at index 0, so the one from the record is at
    // index 1.
    ASSERT_EQ(components.size(), 2u);
    const engine::Component& made = *components[1];
    // typeid on a reference to the base gives the type of the actual object, which must be the one
    // registered under this name.
    EXPECT_EQ(std::type_index(typeid(made)), type->type);
  }
}

TEST(InteractionTypes, ReadTheirFields) {
  Game game(Fixture());
  engine::Scene& scene = game.engine.scenes().CreateScene("Room");
  game.loader.BuildFromText(scene, "Assets/Room.scene", R"({"objects": [
    {"name": "Piece", "components": [
      {"type": "CollisionListTag", "collisionListTag": "gears", "overrideObjectName": "Gear"}]}
  ]})");
  const auto& tag = *scene.Find("Piece")->GetComponent<CollisionListTag>();
  EXPECT_EQ(tag.collisionListTag, "gears");
  EXPECT_EQ(tag.overrideObjectName, "Gear");

  // Field names are case sensitive: `componentName` is refused although `ComponentName` exists.
  // The message gives the file, the object, the component's index and the accepted fields.
  try {
    game.loader.BuildFromText(scene, "Assets/Bad.scene", R"({"objects": [
      {"name": "Slot", "components": [{"type": "CollisionList", "componentName": "Gear"}]}]})");
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(),
                 "Assets/Bad.scene: Slot (component 1, CollisionList): field `componentName`: unknown field; CollisionList has "
                 "neighboursLists, ComponentName, layer");
  }
}

}  // namespace
}  // namespace orvo::interaction_test
