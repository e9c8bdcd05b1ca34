// The fuzz entry over the fixtures and over damaged copies of them, made the same way every run.
#include "support/translation_file_fuzz.h"

#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "services/translation_fixtures.h"

namespace orvo {
namespace {

// Passes pointer and length rather than a C string, so zero bytes and broken UTF-8 inside the text
// reach the entry unchanged.
int Fuzz(const std::string& bytes) {
  return test::FuzzTranslationFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(FuzzTranslationFile, TakesTheFixturesAndDamagedCopiesOfThem) {
  // The fixed seed makes a failing copy come back on the next run.
  std::mt19937 random(17);
  const std::string pieces[] = {";", "\"", "\"\"", "\n", "\r\n", "\\n", "\\nbs", "\xC5", "\xE5\xA4", "ż", "\u3000",
                                "label.ok", "English", "42"};
  for (const char* name : {"engine.txt", "game.txt", "duplicate.txt", "damaged.txt"}) {
    const std::string original(test::TranslationFixture(name).text());
    EXPECT_EQ(Fuzz(original), 0);
    for (int copy = 0; copy < 300; ++copy) {
      std::string damaged = original;
      // Gives one to four changes per copy.
      for (int change = 1 + copy % 4; change > 0; --change) {
        // Drawn anew for each change, because the size moves. The end itself is allowed: insert
        // then appends, while erase and resize leave the text as it is.
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, damaged.size())(random);
        switch (random() % 3) {
          case 0: damaged.insert(at, pieces[random() % std::size(pieces)]); break;
          case 1: damaged.erase(at, 1 + random() % 8); break;
          default: damaged.resize(at); break;
        }
      }
      ASSERT_EQ(Fuzz(damaged), 0) << damaged;
    }
  }
  EXPECT_EQ(Fuzz(""), 0);
}

}  // namespace
}  // namespace orvo
