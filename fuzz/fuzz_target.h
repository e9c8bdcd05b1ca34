#pragma once
// One fuzz target: an entry that takes the bytes of one file of a kind the engine reads, and the
// endings of the file names that seed it. Each target's source defines itself with
// ORVO_FUZZ_TARGET; built alone (ORVO_FUZZ_LIBFUZZER) the entry is libFuzzer's, built into the
// replay program it is registered under its name, so `make test` can run files through it.
//
//   ORVO_FUZZ_TARGET(scene, ".scene") { ...load `bytes` as a scene... }
//
// An entry returns normally for any input the engine handles as it should (a load error is such a
// case); anything else escapes or aborts, and that is what the fuzzer reports.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orvo::fuzz {

using Entry = void (*)(std::string_view bytes);

struct Target {
  std::string_view name;
  std::vector<std::string_view> seedEndings;  // "game.json", ".scene", …
  Entry entry;
};

// Every target linked into the program.
std::vector<const Target*>& Targets();

struct Registration {
  explicit Registration(const Target& target) { Targets().push_back(&target); }
};

}  // namespace orvo::fuzz

#ifdef ORVO_FUZZ_LIBFUZZER
#define ORVO_FUZZ_TARGET(NAME, ...)                                                         \
  static void FuzzEntry_##NAME(std::string_view bytes);                                     \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {       \
    FuzzEntry_##NAME(std::string_view(reinterpret_cast<const char*>(data), size));          \
    return 0;                                                                               \
  }                                                                                         \
  static void FuzzEntry_##NAME(std::string_view bytes)
#else
#define ORVO_FUZZ_TARGET(NAME, ...)                                                         \
  static void FuzzEntry_##NAME(std::string_view bytes);                                     \
  static const ::orvo::fuzz::Target FuzzTarget_##NAME{#NAME, {__VA_ARGS__}, &FuzzEntry_##NAME}; \
  static const ::orvo::fuzz::Registration FuzzRegistration_##NAME{FuzzTarget_##NAME};       \
  static void FuzzEntry_##NAME(std::string_view bytes)
#endif
