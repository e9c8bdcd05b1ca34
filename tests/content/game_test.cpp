/*
 * Loads game.json from a content folder and checks the name, first scene and sorting layers it
 * gives, or the message when it is refused. The good description comes from a fixture folder; the
 * other tests write their own into a temporary one, next to an empty scene that the description
 * can name.
 */
#include "content/game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/load_error.h"
#include "test_content.h"

namespace orvo::content::test {
namespace {

TEST(Game, ReadsTheNameAndTheFirstScene) {
  const Game game = Game::Load(Fixture("good"));
  EXPECT_EQ(game.name, "Probe Game");
  EXPECT_EQ(game.firstScene.ScenePath(), "Assets/Game/Scenes/Room.scene");
}

TEST(Game, SortingLayersAreDefaultUnlessListed) {
  TempContent content;
  // The first scene must exist on disk or the load is refused, so it is written before any
  // description is loaded.
  content.Write("Assets/S.scene", R"({"objects": []})");
  content.Write("game.json", R"({"name": "G", "firstScene": "Assets/S.scene"})");
  EXPECT_EQ(Game::Load(content.root()).sortingLayers, std::vector<std::string>{"Default"});
  // Replaces the description in the same folder; the next load has to read the new text.
  content.Write("game.json", R"({"name": "G", "firstScene": "Assets/S.scene", "sortingLayers": ["Back", "Default"]})");
  // The layers keep the order they are written in: `Default` stays second here and is not moved to
  // the front.
  EXPECT_EQ(Game::Load(content.root()).sortingLayers, (std::vector<std::string>{"Back", "Default"}));
}

TEST(Game, RejectsABadDescription) {
  struct Case {
    const char* text;  // null: no game.json at all
    std::string message;
  };
  const Case cases[] = {
      {nullptr, "game.json: the file does not exist"},
      {"{\"name\": \"G\",\n", "game.json: line 2, column 1: invalid JSON: syntax error"},
      {R"(["G"])", "game.json: game.json holds {\"name\": …, \"firstScene\": …}"},
      {R"({"firstScene": "Assets/S.scene"})", "game.json: field `name`: required field is missing"},
      {R"({"name": "", "firstScene": "Assets/S.scene"})", "game.json: field `name`: the game's name is empty"},
      {R"({"name": "G"})", "game.json: field `firstScene`: required field is missing"},
      {R"({"name": "G", "firstScene": "Assets/S.scene", "version": 2})",
       "game.json: field `version`: unknown field; game.json has name, firstScene"},
      {R"({"name": "G", "firstScene": "../S.scene"})",
       "game.json: field `firstScene`: the scene path `../S.scene` is refused: the path climbs out of the content "
       "folder"},
      {R"({"name": "G", "firstScene": "Assets/S.txt"})",
       "game.json: field `firstScene`: the scene path `Assets/S.txt` is refused: a scene path ends with "
       "\"<Name>.scene\""},
      {R"({"name": "G", "firstScene": "Assets/Missing.scene"})",
       "game.json: field `firstScene`: the scene file `Assets/Missing.scene` does not exist"},
      {R"({"name": "G", "firstScene": "Assets/S.scene", "sortingLayers": ["Back", "Front"]})",
       "game.json: field `sortingLayers`: the sorting layers leave out `Default`, where every sprite starts"},
      {R"({"name": "G", "firstScene": "Assets/S.scene", "sortingLayers": ["Default", "Back", "Default"]})",
       "game.json: field `sortingLayers`: the sorting layer `Default` is named twice"},
      {R"({"name": "G", "firstScene": "Assets/S.scene", "sortingLayers": ["Default", ""]})",
       "game.json: field `sortingLayers`: a sorting layer has a name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TempContent content;
    // With the scene in place, a case fails on its description alone. The case of the missing
    // scene names another file.
    content.Write("Assets/S.scene", R"({"objects": []})");
    if (c.text) content.Write("game.json", c.text);
    try {
      Game::Load(content.root());
      ADD_FAILURE() << "no error";
    } catch (const LoadError& e) {
      // Compares only as many characters as the case gives, so a case may stop before the parser's
      // own details. A message shorter than that still fails.
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
    }
  }
}

}  // namespace
}  // namespace orvo::content::test
