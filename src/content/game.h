#pragma once
// The description of a game at the top of its content folder, game.json:
//   {"name": "…", "firstScene": "Assets/Game/Scenes/Start.scene",
//    "sortingLayers": ["Background", "Default", "Foreground"]}
#include <filesystem>
#include <string>
#include <vector>

#include "content/references.h"

namespace orvo::content {

struct Game {
  std::string name;
  SceneRef firstScene;
  // The sprites' sorting layers, drawn in this order (the first at the back); "Default" is
  // always one of them.
  std::vector<std::string> sortingLayers{"Default"};

  // Reads <contentRoot>/game.json; throws LoadError naming "game.json" and the field.
  static Game Load(const std::filesystem::path& contentRoot);
};

}  // namespace orvo::content
