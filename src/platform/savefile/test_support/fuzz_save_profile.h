#pragma once
// The fuzzing entry for reading a profile from bytes, ready for a libFuzzer harness:
//
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//     return orvo::savefile::test_support::FuzzSaveProfile(data, size);
//   }
//
// It aborts when the bytes break a promise of the reader: decoding fails with anything but
// ProfileDecodeError, a decoded profile does not re-encode to the same records, or loading the
// bytes as a profile with a good backup gives anything but their own records or the backup's.
// Recoveries log warnings: a harness turns the console off with log::SetConsole first.
#include <cstddef>
#include <cstdint>

namespace orvo::savefile::test_support {

int FuzzSaveProfile(const std::uint8_t* data, std::size_t size);

}  // namespace orvo::savefile::test_support
