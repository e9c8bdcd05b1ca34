// The description at the top of a content folder, game.json.
#include "content/game.h"
#include "content/load_error.h"
#include "fuzz_content.h"
#include "fuzz_target.h"

ORVO_FUZZ_TARGET(game_json, "game.json") {
  using namespace orvo;
  fuzz::WriteContent("game.json", bytes);
  try {
    content::Game::Load(fuzz::ContentCopy());
  } catch (const content::LoadError&) {
  }
}
