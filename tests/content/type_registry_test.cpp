/*
 * Checks the type registry alone and through whole loads: that each entry builds the type it
 * claims, that order and names hold, and that bad registrations are refused. Loading tests write
 * JSON into a temporary content folder and read it back by path through a harness over the same
 * root, or build a scene from text. The others fill a local registry and need no files. A type or
 * an extension has to be registered before the first load of a file that uses it.
 */
#include "content/type_registry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/engine_types.h"
#include "content/inline_records.h"
#include "content/load_error.h"
#include "test_content.h"

namespace orvo::content::test {
namespace {

// {"type": name} plus the fields of the type's minimal example.
std::string MinimalRecord(const TypeEntry& type) {
  // The merge overwrites keys that are already there, so a minimal example with a "type" of its
  // own would replace the registered name.
  nlohmann::ordered_json json = {{"type", type.name}};
  json.update(nlohmann::ordered_json::parse(type.minimalExample));
  return json.dump();
}

TEST(TypeRegistry, BuildsEveryRegisteredTypeFromItsMinimalRecord) {
  TempContent content;
  Harness h(content.root());
  ASSERT_GE(h.registry.types().size(), 5u);
  // The scene minimal records may refer to.
  content.Write("Assets/Minimal.scene", R"({"objects": []})");
  // The loop takes its types from the registry, so a newly registered type is covered without a
  // change here, provided its minimal example loads.
  for (const TypeEntry* type : h.registry.types()) {
    SCOPED_TRACE(type->name);
    const std::string record = MinimalRecord(*type);
    if (type->kind == TypeKind::Record) {
      const std::string path = "Assets/Minimal/" + type->name + ".asset";
      content.Write(path, record);
      const Record* made = h.assets.Load(path);
      ASSERT_NE(made, nullptr);
      // typeid of the dereferenced pointer gives the dynamic type, so a record built as some other
      // class fails even though Load returns the base.
      EXPECT_EQ(std::type_index(typeid(*made)), type->type);
    } else {
      engine::Scene& scene = h.engine.scenes().CreateScene(type->name);
      nlohmann::ordered_json objects = nlohmann::ordered_json::parse(type->minimalNeighbours);
      // The neighbours must be the text of a JSON array, because "O" is inserted at its front and
      // they follow it.
      objects.insert(objects.begin(), nlohmann::ordered_json::parse(R"({"name": "O", "components": [)" + record + "]}"));
      h.loader.BuildFromText(scene, "Assets/Holder.scene", nlohmann::ordered_json{{"objects", objects}}.dump());
      // Not the scene the records refer to: a scene may not load itself. The transform and the one built; records it holds inline are kept aside.
      std::vector<const engine::Component*> components;
      for (const auto& c : scene.Find("O")->components())
        if (!dynamic_cast<const InlineRecords*>(c.get())) components.push_back(c.get());
      // Stops the test here on a wrong count, because element 1 is read next.
      ASSERT_EQ(components.size(), 2u);
      const engine::Component& made = *components[1];
      EXPECT_EQ(std::type_index(typeid(made)), type->type);
    }
  }
}

TEST(TypeRegistry, ListsTypesInRegistrationOrderAndNamesThem) {
  TypeRegistry registry;
  RegisterEngineTypes(registry);
  // Counted rather than written out, so engine types can be added freely; the test types then sit
  // at engineTypes + 0 to engineTypes + 4.
  const std::size_t engineTypes = registry.types().size();
  RegisterTestTypes(registry);
  const auto types = registry.types();
  ASSERT_EQ(types.size(), engineTypes + 5);
  EXPECT_EQ(types[engineTypes]->name, "Probe");
  EXPECT_EQ(types[engineTypes]->kind, TypeKind::Component);
  EXPECT_EQ(types[engineTypes + 2]->name, "Note");
  EXPECT_EQ(types[engineTypes + 2]->kind, TypeKind::Record);
  EXPECT_EQ(registry.Find("Fancy"), types[engineTypes + 3]);
  // Transform has no entry to find, yet NameOf still names it below, as it does the base Record.
  EXPECT_EQ(registry.Find("Transform"), nullptr);
  EXPECT_EQ(registry.Find("Nope"), nullptr);

  EXPECT_EQ(registry.NameOf(typeid(Note)), "Note");
  EXPECT_EQ(registry.NameOf(typeid(Record)), "Record");
  EXPECT_EQ(registry.NameOf(typeid(engine::Transform)), "Transform");
}

TEST(TypeRegistry, RefusesATakenNameAndAnExampleThatIsNoObject) {
  TypeRegistry registry;
  RegisterTestTypes(registry);
  const std::size_t before = registry.types().size();
  // Two names already held, an example that is an array, one that does not parse, and an empty
  // name.
  EXPECT_THROW(registry.Record<Folder>("Note"), std::invalid_argument);
  EXPECT_THROW(registry.Component<Sign>("Probe"), std::invalid_argument);
  EXPECT_THROW(registry.Record<Note>("Other", ReadNote, "[1]"), std::invalid_argument);
  EXPECT_THROW(registry.Record<Note>("Other", ReadNote, "{"), std::invalid_argument);
  EXPECT_THROW(registry.Record<Note>("", ReadNote), std::invalid_argument);
  // A refused call leaves no half-made entry behind.
  EXPECT_EQ(registry.types().size(), before);
}

// A record whose notes are read by an extension, as a record of a lower layer has fields read
// where their types are.
struct Box : Record {
  std::string label;
  std::vector<const Note*> notes;
};
// Deliberately not registered: the last check of the next test needs a type with no entry to
// extend.
struct Loose : Record {};

TEST(TypeRegistry, AnExtensionReadsMoreFieldsAfterTheTypesOwn) {
  TempContent content;
  Harness h(content.root());
  std::vector<std::string> order;
  h.registry.Record<Box>("Box", [&order](Box& box, FieldReader& r) {
    r.Read("label", box.label);
    order.push_back("own");
  });
  h.registry.ExtendRecord<Box>([&order](Box& box, FieldReader& r) {
    // Putting the label in the text proves that the type's own fields were already filled when the
    // extension ran.
    order.push_back("extension, label " + box.label);
    r.Read("notes", box.notes);
  });
  content.Write("Assets/Shelf.asset", R"({"type": "Box", "label": "shelf", "notes": [{"type": "Note", "text": "a"}]})");
  const auto* box = h.assets.Load<Box>("Assets/Shelf.asset");
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->notes.size(), 1u);
  EXPECT_EQ(box->notes[0]->text, "a");
  EXPECT_EQ(order, (std::vector<std::string>{"own", "extension, label shelf"}));

  // A field no reader names is still unknown, and the message names the extension's fields too.
  content.Write("Assets/Odd.asset", R"({"type": "Box", "colour": 1})");
  try {
    h.assets.Load<Box>("Assets/Odd.asset");
    ADD_FAILURE() << "no error";
  } catch (const LoadError& error) {
    EXPECT_EQ(error.field(), "colour");
    EXPECT_EQ(error.problem(), "unknown field; Box has label, notes");
  }

  EXPECT_THROW(h.registry.ExtendRecord<Loose>([](Loose&, FieldReader&) {}), std::invalid_argument);
}

}  // namespace
}  // namespace orvo::content::test
