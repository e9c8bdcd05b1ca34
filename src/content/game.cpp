#include "content/game.h"

#include "content/assets.h"
#include "content/field_reader.h"
#include "content/json_file.h"
#include "content/load_context.h"
#include "content/load_error.h"
#include "content/type_registry.h"
#include "platform/engine/content_path.h"

namespace orvo::content {

Game Game::Load(const std::filesystem::path& contentRoot) {
  const std::string file = "game.json";
  const Json document = ParseJson(file, ReadContentFile(contentRoot, file));
  if (!document.is_object()) throw LoadError(file, "", "", "game.json holds {\"name\": …, \"firstScene\": …}");
  // game.json holds no records; an empty registry is all its reader needs.
  const TypeRegistry registry;
  Assets assets(contentRoot, registry);
  FieldReader reader(document, std::make_shared<FileContext>(assets, file, FileKind::Plain), "", "", "game.json",
                     FieldReader::Keys::All);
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
  reader.Finish();
  return game;
}

}  // namespace orvo::content
