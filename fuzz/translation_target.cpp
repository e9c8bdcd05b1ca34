// A translation file, merged as the game's file over a small engine file, then read every way the
// game reads one (translated, wrapped, cut).
#include <cstdint>

#include "fuzz_target.h"
#include "support/translation_file_fuzz.h"

ORVO_FUZZ_TARGET(translation, ".txt") {
  orvo::test::FuzzTranslationFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}
