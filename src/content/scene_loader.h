#pragma once
// Builds scene objects from content files: whole scenes for the scene manager, and object trees
// from templates at run time.
//
// A scene file is {"objects": [ … ]}; a template file is {"object": { … }}. An object holds
// "name" (required), "active", "layer" (a name or a number), "position", "rotation" (Euler
// degrees), "scale", "components" (each with "type") and "children". In errors an object is named
// by its path ("Room/Lamp1") and a component by its object, its place in the list (counting from
// 1) and its type: "Room/Lamp1 (component 2, InteractableView)".
//
// The game installs it once:  SceneLoader loader(engine, assets); engine.scenes().SetBuilder(&loader);
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "content/assets.h"
#include "content/field_reader.h"
#include "content/references.h"
#include "platform/engine/engine.h"

namespace orvo::content {

// How deep an object tree may nest (a root and its children count as two levels).
inline constexpr int kMaxObjectDepth = 128;

class SceneLoader final : public engine::SceneBuilder {
 public:
  SceneLoader(engine::Engine& engine, Assets& assets);
  ~SceneLoader() override;
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // Adds the file's objects to `scene`, under a build batch, and wakes them if the scene is
  // loaded. Throws LoadError; on failure none of the file's objects stay in the scene.
  void Build(engine::Scene& scene, const std::filesystem::path& file) override;
  // The same for text already at hand; `file` is the content path errors and records name.
  void BuildFromText(engine::Scene& scene, const std::string& file, std::string_view text);

  // A new object tree from a template, as a root of `scene` or a child of `parent` (an object of
  // `scene`), with its references resolved (object paths start at the template's root name) and
  // then woken. Throws LoadError; on failure nothing of the tree stays.
  engine::GameObject& Instantiate(const TemplateRef& ref, engine::Scene& scene, engine::GameObject* parent = nullptr);

 private:
  engine::GameObject& BuildObject(const Json& json, const std::shared_ptr<FileContext>& context,
                                  const std::string& parentPath, std::size_t index, int depth, engine::Scene& scene,
                                  engine::GameObject* parent, engine::GameObject** made);
  void BuildComponent(const Json& json, const std::shared_ptr<FileContext>& context, engine::GameObject& object,
                      const std::string& objectPath, std::size_t index);
  // A name CheckName lets through.
  static bool IsGoodName(const std::string& name);
  static void CheckName(const FieldReader& reader, const std::string& name);
  void ReadLayer(FieldReader& reader, engine::GameObject& object);
  const Json& Template(const std::string& path);

  engine::Engine& engine_;
  Assets& assets_;
  std::map<std::string, std::unique_ptr<const Json>, std::less<>> templates_;
};

}  // namespace orvo::content
