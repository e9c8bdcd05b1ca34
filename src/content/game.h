#pragma once
// The description of a game at the top of its content folder, game.json:
//   {"name": "…", "firstScene": "Assets/Game/Scenes/Start.scene"}
#include <filesystem>
#include <string>

#include "content/references.h"

namespace orvo::content {

struct Game {
  std::string name;
  SceneRef firstScene;

  // Reads <contentRoot>/game.json; throws LoadError naming "game.json" and the field.
  static Game Load(const std::filesystem::path& contentRoot);
};

}  // namespace orvo::content
