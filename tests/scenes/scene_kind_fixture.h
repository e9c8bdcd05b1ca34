#pragma once
// A content folder of scenes written by the test and loaded through the scene manager, with the
// engine types, the scene-kind types and stand-ins for the components of later subsystems that
// tell a scene's kind.
#include <filesystem>
#include <string>
#include <string_view>

#include "content/assets.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "framework/event_types.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "scenes/scene_kind.h"
#include "support/temp_folder.h"

namespace orvo::test {

// Stands in for the class of the same content name until its subsystem builds it.
template <SceneKindRule Rule>
class KindStandIn final : public engine::Component, public ISceneKindDeclaration {
 public:
  using Component::Component;
  SceneKindRule KindRule() const override { return Rule; }
  SceneType DeclaredSceneType() const override {
    return declares ? sceneType : ISceneKindDeclaration::DeclaredSceneType();
  }

  bool declares = false;
  SceneType sceneType = SceneType::Unknown;

 protected:
  bool WantsUpdate() const override { return false; }
};

class SceneKindContent {
 public:
  SceneKindContent();
  SceneKindContent(const SceneKindContent&) = delete;
  SceneKindContent& operator=(const SceneKindContent&) = delete;

  // Writes {"objects": <objects>} at the content path and loads it additively; throws with the
  // load error when it fails.
  engine::Scene& Load(const std::string& path, std::string_view objects);

  const TempFolder folder{"orvo-scene-kinds"};
  const std::filesystem::path root = folder.path();
  content::TypeRegistry registry;
  content::Assets assets;
  engine::Engine engine;
  content::SceneLoader loader;
};

}  // namespace orvo::test
