/*
 * Sets up an engine that can load scenes from JSON text. The constructor registers the component
 * types and makes the loader the scene manager's builder. Load then writes one file under the root
 * and has the engine load it.
 */
#include "scene_kind_fixture.h"

#include <fstream>
#include <stdexcept>

#include "content/engine_types.h"
#include "content/field_reader.h"
#include "scenes/scene_kind_types.h"
#include "framework/event_types.h"
#include "support/load_scene.h"

namespace orvo::test {

namespace {

template <SceneKindRule Rule>
void RegisterStandIn(content::TypeRegistry& registry, std::string name, bool declares) {
  // The reader captures the flag by value because it runs when a scene loads, long after this call
  // has returned.
  registry.Component<KindStandIn<Rule>>(std::move(name), [declares](KindStandIn<Rule>& c, content::FieldReader& r) {
    c.declares = declares;
    if (declares) ReadSceneType(r, "sceneType", c.sceneType);
  });
}

}  // namespace

SceneKindContent::SceneKindContent()
    : assets(root, registry), engine(engine::EngineOptions{root, {}}), loader(engine, assets) {
  content::RegisterEngineTypes(registry);
  RegisterSceneKindTypes(registry);
  RegisterStandIn<SceneKindRule::ZoomBackground>(registry, "ZoomBackgroundController", true);
  RegisterStandIn<SceneKindRule::MainMenuCanvas>(registry, "InitializeMainMenuCanvasView", false);
  RegisterStandIn<SceneKindRule::Pager>(registry, "PagerView", false);
  RegisterStandIn<SceneKindRule::PauseButtons>(registry, "PauseButtonsController", false);
  engine.scenes().SetBuilder(&loader);
}

engine::Scene& SceneKindContent::Load(const std::string& path, std::string_view objects) {
  const auto file = root / path;
  std::filesystem::create_directories(file.parent_path());
  // The unnamed stream closes at the end of this statement, so the text is on disk before the load
  // reads it.
  std::ofstream(file) << R"({"objects": )" << objects << "}";
  return test::LoadSceneNow(engine, path, 0.02f);
}

}  // namespace orvo::test
