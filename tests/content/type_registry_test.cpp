#include "content/type_registry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "content/engine_types.h"
#include "test_content.h"

namespace orvo::content::test {
namespace {

// {"type": name} plus the fields of the type's minimal example.
std::string MinimalRecord(const TypeEntry& type) {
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
  for (const TypeEntry* type : h.registry.types()) {
    SCOPED_TRACE(type->name);
    const std::string record = MinimalRecord(*type);
    if (type->kind == TypeKind::Record) {
      const std::string path = "Assets/Minimal/" + type->name + ".asset";
      content.Write(path, record);
      const Record* made = h.assets.Load(path);
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(std::type_index(typeid(*made)), type->type);
    } else {
      engine::Scene& scene = h.engine.scenes().CreateScene(type->name);
      // Not the scene the records refer to: a scene may not load itself.
      h.loader.BuildFromText(scene, "Assets/Holder.scene",
                             R"({"objects": [{"name": "O", "components": [)" + record + "]}]}");
      const auto& components = scene.Find("O")->components();
      ASSERT_EQ(components.size(), 2u);  // the transform and the one built
      const engine::Component& made = *components[1];
      EXPECT_EQ(std::type_index(typeid(made)), type->type);
    }
  }
}

TEST(TypeRegistry, ListsTypesInRegistrationOrderAndNamesThem) {
  TypeRegistry registry;
  RegisterEngineTypes(registry);
  const std::size_t engineTypes = registry.types().size();
  RegisterTestTypes(registry);
  const auto types = registry.types();
  ASSERT_EQ(types.size(), engineTypes + 5);
  EXPECT_EQ(types[engineTypes]->name, "Probe");
  EXPECT_EQ(types[engineTypes]->kind, TypeKind::Component);
  EXPECT_EQ(types[engineTypes + 2]->name, "Note");
  EXPECT_EQ(types[engineTypes + 2]->kind, TypeKind::Record);
  EXPECT_EQ(registry.Find("Fancy"), types[engineTypes + 3]);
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
  EXPECT_THROW(registry.Record<Folder>("Note"), std::invalid_argument);
  EXPECT_THROW(registry.Component<Sign>("Probe"), std::invalid_argument);
  EXPECT_THROW(registry.Record<Note>("Other", ReadNote, "[1]"), std::invalid_argument);
  EXPECT_THROW(registry.Record<Note>("Other", ReadNote, "{"), std::invalid_argument);
  EXPECT_THROW(registry.Record<Note>("", ReadNote), std::invalid_argument);
  EXPECT_EQ(registry.types().size(), before);
}

}  // namespace
}  // namespace orvo::content::test
