// A template file, instantiated into a scene of the sample game and played for a few frames.
#include "content/load_error.h"
#include "fuzz_content.h"
#include "fuzz_target.h"
#include "runtime/game_session.h"

ORVO_FUZZ_TARGET(template, ".template") {
  using namespace orvo;
  fuzz::WriteContent("Assets/Fuzz/Fuzzed.template", bytes);
  GameSession session({fuzz::ContentCopy(), {}, {}, 0, {}});
  engine::Scene& scene = session.engine().scenes().CreateScene("Fuzz");
  try {
    session.loader().Instantiate({"Assets/Fuzz/Fuzzed.template"}, scene);
  } catch (const content::LoadError&) {
    return;
  }
  session.RunFrames(3, 1.0f / 60);
}
