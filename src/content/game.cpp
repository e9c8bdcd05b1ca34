#include "content/game.h"

#include <algorithm>
#include <cstddef>

#include "content/assets.h"
#include "content/field_reader.h"
#include "content/json_file.h"
#include "content/load_context.h"
#include "content/load_error.h"
#include "content/type_registry.h"
#include "platform/engine/content_path.h"

namespace orvo::content {

namespace {
// The object path of the file's top, which is no object.
const std::string kNoObject;
}  // namespace

Game Game::Load(const std::filesystem::path& contentRoot) {
  const std::string file = "game.json";
  const Json document = ParseJson(file, ReadContentFile(contentRoot, file));
  if (!document.is_object()) throw LoadError(file, "", "", "game.json holds {\"name\": …, \"firstScene\": …}");
  // game.json holds no records; an empty registry is all its reader needs.
  const TypeRegistry registry;
  Assets assets(contentRoot, registry);
  const auto context = std::make_shared<FileContext>(assets, file, FileKind::Plain);
  FieldReader reader(document, *context, kNoObject, nullptr, "game.json", FieldReader::Keys::All);
  Game game;
  reader.Required("name", game.name);
  if (game.name.empty()) reader.Fail("name", "the game's name is empty");
  // A plain path here, not a {"scene": …} reference: game.json is the one file written by hand
  // before anything else exists.
  reader.Required("firstScene", game.firstScene.path);
  auto problem = engine::ScenePathProblem(game.firstScene.path);
  if (!problem) problem = assets.PathProblem(game.firstScene.path);
  if (problem) reader.Fail("firstScene", "the scene path `" + game.firstScene.path + "` is refused: " + *problem);
  if (!assets.Exists(game.firstScene.path))
    reader.Fail("firstScene", "the scene file `" + game.firstScene.path + "` does not exist");
  reader.Read("sortingLayers", game.sortingLayers);
  for (std::size_t i = 0; i < game.sortingLayers.size(); ++i) {
    const std::string& layer = game.sortingLayers[i];
    if (layer.empty()) reader.Fail("sortingLayers", "a sorting layer has a name");
    if (std::find(game.sortingLayers.begin(), game.sortingLayers.begin() + static_cast<std::ptrdiff_t>(i), layer) !=
        game.sortingLayers.begin() + static_cast<std::ptrdiff_t>(i))
      reader.Fail("sortingLayers", "the sorting layer `" + layer + "` is named twice");
  }
  if (std::find(game.sortingLayers.begin(), game.sortingLayers.end(), "Default") == game.sortingLayers.end())
    reader.Fail("sortingLayers", "the sorting layers leave out `Default`, where every sprite starts");
  reader.Finish();
  return game;
}

}  // namespace orvo::content
