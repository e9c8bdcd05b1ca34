// Every type the game registers can be built from its smallest valid record, inside a scene (for
// components) or as a record file (for records).
#include "runtime/register_types.h"

#include <filesystem>
#include <fstream>
#include <typeindex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/assets.h"
#include "content/inline_records.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "support/temp_folder.h"

namespace orvo {
namespace {

namespace fs = std::filesystem;

// One loop covers components and records alike. An `ASSERT` that fails inside it leaves the whole
// test, so the first type that cannot be built hides the ones after it, while a wrong dynamic type
// is reported and the loop goes on.
TEST(RegisterAllTypes, EveryTypeBuildsFromItsMinimalRecord) {
  content::TypeRegistry registry;
  RegisterAllTypes(registry);
  // An empty registry would let the loop below pass without checking anything.
  ASSERT_FALSE(registry.types().empty());

  const test::TempFolder folder{"orvo-register-all"};
  const fs::path& root = folder.path();
  // An `ofstream` does not create missing folders, so they must exist before the first file is
  // written.
  fs::create_directories(root / "Assets/Types");
  // The scene minimal records may refer to.
  std::ofstream(root / "Assets/Minimal.scene") << R"({"objects": []})";
  log::CaptureSink quiet;
  for (const content::TypeEntry* entry : registry.types()) {
    SCOPED_TRACE(entry->name);
    nlohmann::json object = nlohmann::json::parse(entry->minimalExample);
    // Set after parsing, so the record is built under its registered name whatever the example
    // holds.
    object["type"] = entry->name;
    if (entry->kind == content::TypeKind::Record) {
      const std::string path = "Assets/Types/" + entry->name + ".asset";
      // The temporary stream closes at the end of this statement, so the text is on disk before
      // `Load` reads it.
      std::ofstream(root / path) << object.dump();
      content::Assets assets(root, registry);
      const content::Record* made = nullptr;
      ASSERT_NO_THROW(made = assets.Load(path));
      // `typeid` needs the object, not the pointer, to give the dynamic type.
      const content::Record& record = *made;
      EXPECT_EQ(std::type_index(typeid(record)), entry->type);
    } else {
      content::Assets assets(root, registry);
      engine::Engine engine({root, {}});
      content::SceneLoader loader(engine, assets);
      engine::Scene& scene = engine.scenes().CreateScene("Types");
      nlohmann::json objects = nlohmann::json::parse(entry->minimalNeighbours);
      nlohmann::json holder = nlohmann::json::object();
      holder["name"] = "Holder";
      holder["components"] = nlohmann::json::array({object});
      // The holder goes in front of the neighbours, which are further objects of the same scene.
      objects.insert(objects.begin(), holder);
      const nlohmann::json file = {{"objects", objects}};
      ASSERT_NO_THROW(loader.BuildFromText(scene, "Assets/Types/" + entry->name + ".scene", file.dump()));
      // The transform and the one built; records it holds inline are kept aside.
      std::vector<const engine::Component*> components;
      for (const auto& c : scene.Find("Holder")->components())
        if (!dynamic_cast<const content::InlineRecords*>(c.get())) components.push_back(c.get());
      // Checked first because `components[1]` is read next.
      ASSERT_EQ(components.size(), 2u);
      const engine::Component& made = *components[1];
      EXPECT_EQ(std::type_index(typeid(made)), entry->type);
    }
  }
}

}  // namespace
}  // namespace orvo
