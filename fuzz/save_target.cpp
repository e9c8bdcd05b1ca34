// A save profile as it may lie on disk: torn, bit-flipped or written by anything. Reading it either
// recovers a generation or reports the format error; nothing else.
#include <cstdint>

#include "fuzz_target.h"
#include "platform/savefile/test_support/fuzz_save_profile.h"

ORVO_FUZZ_TARGET(save, ".profile") {
  orvo::savefile::test_support::FuzzSaveProfile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}
