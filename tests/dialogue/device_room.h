#pragma once
// A scene built from text for the message boards, terminals and their games, on a real engine
// whose frames move the physics; the pieces' templates are in fixtures/terminal. Operations log
// through DebugReaction, so a test sees what ran in the log.
#include <string>
#include <vector>

#include "content/assets.h"
#include "content/engine_types.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "dialogue/device_types.h"
#include "interaction/interaction_types.h"
#include "interaction/operation_types.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "reactions/reaction_types.h"

namespace orvo::test {

// A list of one operation that logs `message`.
inline std::string Logs(const std::string& description, const std::string& message, const std::string& extra = "") {
  return R"([{"description": ")" + description + R"(", )" + extra +
         R"("reactionCollection": {"reactions": [{"type": "DebugReaction", "message": ")" + message + R"("}]}}])";
}

struct DeviceRoom {
  static constexpr float kStep = 1.0f / 60;

  // `objects`: the inside of the scene's object list.
  explicit DeviceRoom(const std::string& objects) {
    content::RegisterEngineTypes(registry);
    RegisterOperationTypes(registry);
    RegisterInteractionTypes(registry);
    RegisterFlowReactionTypes(registry);
    RegisterDeviceTypes(registry);
    engine.scenes().SetBuilder(&loader);
    loader.BuildFromText(scene, "Assets/Devices.scene", R"({"objects": [)" + objects + "]}");
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(kStep);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }

  engine::GameObject& Object(const std::string& path) const { return *scene.Find(path); }
  template <class C>
  C& Get(const std::string& path) const {
    return *Object(path).GetComponent<C>();
  }
  // The information lines logged so far.
  std::vector<std::string> Said() const { return log.Texts(log::Level::Information); }
  int Count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : log.Texts())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

  log::CaptureSink log;
  content::TypeRegistry registry;
  content::Assets assets{std::string(ORVO_FIXTURES) + "/terminal", registry};
  engine::Engine engine{engine::EngineOptions{std::string(ORVO_FIXTURES) + "/terminal", {}}};
  content::SceneLoader loader{engine, assets};
  engine::Scene& scene = engine.scenes().CreateScene("Devices");
};

}  // namespace orvo::test
