// Record and replay on the sample game: a recorded play of 200 seeded random clicks, replayed 100
// times; every replay must end in the recorded state hash (its last line expects it).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "platform/log/log.h"
#include "random_play.h"
#include "runner.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

int Play(const orvo::test::TempFolder& folder, const fs::path& script, const fs::path& record = {}) {
  orvo::play::RunOptions options;
  options.content = fs::path(ORVO_SOURCE_DIR) / "content/demo";
  options.data = folder.path() / "data";
  // In the room, as the test of the same play starts it: the clicks are aimed at the rooms.
  options.startScene = "Assets/Demo/Scenes/Room.scene";
  options.script = script;
  options.record = record;
  options.seed = 7;
  options.colour = false;
  std::ostringstream out, err;
  const int code = orvo::play::Run(options, out, err);
  orvo::log::SetConsole(orvo::log::ConsoleMode::Off);
  return code;
}

void BM_ReplayTwoHundredRandomClicks(benchmark::State& state) {
  const orvo::test::TempFolder folder{"orvo-replay-bench"};
  orvo::log::SetConsole(orvo::log::ConsoleMode::Off);
  folder.Write("clicks.script", orvo::play::RandomClicks(2024, 200, {1122, 788.4f}, {"Hall Regular", "Room Regular"}));
  if (Play(folder, folder.path() / "clicks.script", folder.path() / "recorded.script") != 0)
    throw std::runtime_error("the random play failed");
  int mismatches = 0;
  for (auto _ : state)
    if (Play(folder, folder.path() / "recorded.script") != 0) ++mismatches;
  state.counters["mismatches"] = mismatches;
  if (mismatches) state.SkipWithError("a replay ended in another state");
}
BENCHMARK(BM_ReplayTwoHundredRandomClicks)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
