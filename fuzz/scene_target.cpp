// A scene file, loaded through the scene manager into the sample game's content and played for a
// few frames, so that what it builds also wakes, starts, updates and meets the physics world.
#include "fuzz_content.h"
#include "fuzz_target.h"
#include "runtime/game_session.h"

ORVO_FUZZ_TARGET(scene, ".scene") {
  using namespace orvo;
  fuzz::WriteContent("Assets/Fuzz/Fuzzed.scene", bytes);
  GameSession session({fuzz::ContentCopy(), {}, {}, 0, {}});
  session.engine().scenes().LoadSceneAsync("Assets/Fuzz/Fuzzed.scene", engine::LoadSceneMode::Additive);
  session.RunFrames(3, 1.0f / 60);
}
