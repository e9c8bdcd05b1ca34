// Saving the game's two records through the save file against writing the same bytes bare, and
// loading them at start-up.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "platform/savefile/profile_codec.h"
#include "platform/savefile/save_file.h"

namespace orvo::savefile {
namespace {

namespace fs = std::filesystem;

// A folder of the system's temporary folder for the whole run, on whatever disk it lies.
const fs::path& Folder() {
  static const struct Made {
    fs::path path;
    Made() {
      std::string pattern = (fs::temp_directory_path() / "orvo-savefile-bench-XXXXXX").string();
      if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
      path = pattern;
    }
    ~Made() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } made;
  return made.path;
}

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
  const fs::path profile = Folder() / "saved";
  SaveFile saveFile;
  saveFile.DeleteFile(profile);
  for (auto _ : state) saveFile.Save(records, profile);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * EncodeProfile(records).size()));
}

// The least a replace of a file can do: write, sync, rename over the old one; `syncFolder` adds
// the folder sync that makes the rename itself survive a power cut.
void BareWrite(benchmark::State& state, const ProfileRecords& records, bool syncFolder) {
  const std::string bytes = EncodeProfile(records);
  const fs::path file = Folder() / "bare";
  const fs::path temporary = Folder() / "bare.tmp";
  for (auto _ : state) {
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0 || ::write(out, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(out) != 0 || ::close(out) != 0 || ::rename(temporary.c_str(), file.c_str()) != 0) {
      state.SkipWithError("bare write failed");
      break;
    }
    if (syncFolder) {
      const int folder = ::open(Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      (void)::fsync(folder);
      (void)::close(folder);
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
  const fs::path profile = Folder() / "loaded";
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
