#pragma once
// Scene files for tests that load and unload through a real engine: a temporary content folder
// and a builder for a throw-away format, one root object per line; a line "TimerView" gets a
// TimerView.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/engine.h"
#include "services/timer_view.h"
#include "support/temp_folder.h"

namespace orvo::services_test {

class SceneFiles : public engine::SceneBuilder {
 public:
  SceneFiles() { std::filesystem::create_directories(root_ / "Assets/Scenes"); }
  SceneFiles(const SceneFiles&) = delete;
  SceneFiles& operator=(const SceneFiles&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // Writes Assets/Scenes/<name>.scene and returns its content path.
  std::string Write(const std::string& name, const std::string& lines = "") {
    const std::string path = "Assets/Scenes/" + name + ".scene";
    std::ofstream(root_ / path) << lines;
    return path;
  }

  void Build(engine::Scene& scene, const std::filesystem::path& file) override {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
      engine::GameObject& object = scene.CreateObject(line);
      if (line == "TimerView") object.AddComponent<TimerView>();
    }
  }

 private:
  const test::TempFolder folder_{"orvo-services"};
  const std::filesystem::path root_ = folder_.path();
};

}  // namespace orvo::services_test
