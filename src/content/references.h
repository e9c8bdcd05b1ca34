#pragma once
// Field types for the content a field points at by path. The loader checks each path (never
// absolute, never climbing out of the content folder) and, where the file is read at run time,
// that it exists.
#include <memory>
#include <string>
#include <string_view>

namespace orvo::content {

// {"scene": "Assets/Game/Scenes/Room.scene"}
struct SceneRef {
  std::string path;
  const std::string& ScenePath() const { return path; }
  bool empty() const { return path.empty(); }
  friend bool operator==(const SceneRef&, const SceneRef&) = default;
};

// {"template": "Assets/Game/Root.template"}; SceneLoader::Instantiate makes the object tree.
struct TemplateRef {
  std::string path;
  bool empty() const { return path.empty(); }
  friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

// {"text": "Assets/Game/Translations.txt"}: the file's text, read once per run and shared.
struct TextAsset {
  std::string path;
  std::shared_ptr<const std::string> content;
  std::string_view text() const { return content ? std::string_view(*content) : std::string_view(); }
  bool empty() const { return path.empty(); }
};

// A picture or sound, written as its path. Only the windowed runner reads pictures, so the loader
// checks the path but not that the file exists; sound fields decode theirs as they are read.
struct AssetPath {
  std::string path;
  bool empty() const { return path.empty(); }
  friend bool operator==(const AssetPath&, const AssetPath&) = default;
};

}  // namespace orvo::content
