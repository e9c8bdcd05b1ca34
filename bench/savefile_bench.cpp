// Saving the game's two records through the save file against writing the same bytes bare, and
// loading them at start-up.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/support/file_replace.h"
#include "platform/savefile/profile_codec.h"
#include "platform/savefile/save_file.h"

namespace orvo::savefile {
namespace {

namespace fs = std::filesystem;

// The story and global records of a game with that many remembered objects and variables, their
// texts in the forms the game state writes.
ProfileRecords GameState(int rememberedStates, int variables) {
  std::string locations;
  std::string components;
  for (int i = 0; i < rememberedStates; ++i) {
    if (i > 0) {
      locations += ',';
      components += ',';
    }
    locations += fmt::format(R"({{"sceneName":"Room{}","gameObjectName":"Object {}","rememberType":{}}})", i % 40,
                             i, i % 4);
    components += fmt::format(R"("1;{};{:.2f}|{:.2f}|0.00")", i % 2, i * 0.75, -i * 0.5);
  }
  std::string states;
  for (int i = 0; i < variables; ++i) {
    if (i > 0) states += ',';
    states += fmt::format(R"({{"categoryId":"chapter{}","conditionId":"switch{}","currentState":{}}})", i % 8, i,
                          i % 3 == 0 ? "true" : "false");
  }
  const std::string variablesJson = "{\"variableStates\":[" + states + "]}";
  return ProfileRecords{
      {"1", StringMap{{"version", "3"},
                      {"rememberedStates", "{\"locations\":[" + locations + "],\"rememberedComponents\":[" +
                                               components + "]}"},
                      {"storyVariables", variablesJson},
                      {"playerPos", R"({"currentScenePath":"Assets/Demo/Scenes/Room.scene","x":1.5,"y":-2.25})"},
                      {"inventory", R"({"items":["Key","Apple"]})"},
                      {"rememberedIds", R"({"list":["open-door","take-key"]})"},
                      {"storyBundleId", "1"}}},
      {"global", StringMap{{"version", "3"},
                           {"globalVariables", R"({"variableStates":[]})"},
                           {"currentStoryBundleId", "1"},
                           {"gameStats", R"({"chapters":[{"name":"Chapter 1","playTime":312.5}]})"}}},
  };
}

// Like the sample game: a dozen remembered objects, a few variables.
ProfileRecords Sample() { return GameState(12, 10); }
ProfileRecords Large() { return GameState(2000, 500); }

void SaveAll(benchmark::State& state, const ProfileRecords& records) {
  const fs::path profile = bench::TemporaryFolder() / "saved";
  SaveFile saveFile;
  saveFile.DeleteFile(profile);
  for (auto _ : state) saveFile.Save(records, profile);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * EncodeProfile(records).size()));
}

// The least a replace of a file can do, with or without the folder sync every save makes.
void BareWrite(benchmark::State& state, const ProfileRecords& records, bool syncFolder) {
  const std::string bytes = EncodeProfile(records);
  const fs::path file = bench::TemporaryFolder() / "bare";
  for (auto _ : state) {
    if (!bench::BareReplace(file, bytes, syncFolder)) {
      state.SkipWithError("bare write failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_SaveAll_Sample(benchmark::State& state) { SaveAll(state, Sample()); }
void BM_BareWrite_Sample(benchmark::State& state) { BareWrite(state, Sample(), false); }
void BM_BareWriteAndFolderSync_Sample(benchmark::State& state) { BareWrite(state, Sample(), true); }
void BM_SaveAll_Large(benchmark::State& state) { SaveAll(state, Large()); }
void BM_BareWrite_Large(benchmark::State& state) { BareWrite(state, Large(), false); }
void BM_BareWriteAndFolderSync_Large(benchmark::State& state) { BareWrite(state, Large(), true); }

// The start of a game: a program that has read nothing yet loads the global record, then the
// story record it points to.
void BM_Load_Large(benchmark::State& state) {
  const fs::path profile = bench::TemporaryFolder() / "loaded";
  SaveFile().Save(Large(), profile);
  for (auto _ : state) {
    SaveFile saveFile;
    const StringMap global = saveFile.Load("global", profile);
    benchmark::DoNotOptimize(saveFile.Load(global.At("currentStoryBundleId"), profile));
  }
}

// The part of a large save that is the encoding alone.
void BM_Encode_Large(benchmark::State& state) {
  const ProfileRecords records = Large();
  for (auto _ : state) benchmark::DoNotOptimize(EncodeProfile(records));
}

BENCHMARK(BM_SaveAll_Sample)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareWrite_Sample)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareWriteAndFolderSync_Sample)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveAll_Large)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareWrite_Large)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareWriteAndFolderSync_Large)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Encode_Large)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load_Large)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvo::savefile
