// The player's stored preferences file. Whatever it holds, loading it keeps what was good and
// writes that back, so a second load must find nothing wrong.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "fuzz_content.h"
#include "fuzz_target.h"
#include "platform/engine/stored_preferences.h"
#include "platform/log/log.h"

ORVO_FUZZ_TARGET(preferences, ".preferences.json") {
  using namespace orvo;
  const std::filesystem::path file = fuzz::ScratchFolder("preferences") / "preferences.json";
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  { const engine::StoredPreferences first(file); }
  const log::CaptureSink second;
  { const engine::StoredPreferences again(file); }
  if (second.Count(log::Level::Error) > 0) {
    std::fprintf(stderr, "the preferences written back do not read cleanly: %s\n", second.Texts().front().c_str());
    std::abort();
  }
}
