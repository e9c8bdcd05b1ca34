/*
 * Checks the text form of a save profile: one header line with the format version, the byte length
 * of the records and their checksum, then the records as one JSON object. EncodeProfile and
 * DecodeProfile are run against each other and against a fixed sample, so a change made to both
 * sides at once still shows. Damaged input is built in two ways: by spoiling encoded bytes, which
 * tests the header and the checksum, and by framing a bad body with FrameProfile, which gives it a
 * matching header and so reaches the JSON checks behind them.
 */
#include "platform/savefile/profile_codec.h"

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/savefile/test_support/fuzz_save_profile.h"

namespace orvo::savefile {
namespace {

// Encodes to 94 bytes of records, counting the closing newline; the damage cases below rely on
// that number.
const ProfileRecords kSmall{
    {"1", StringMap{{"version", "3"}, {"storyBundleId", "1"}}},
    {"global", StringMap{{"version", "3"}, {"currentStoryBundleId", "1"}}},
};

// Written by the first format version. Every later build must keep reading it.
constexpr std::string_view kFirstFormat =
    "orvo-save 1 94 cec0de2216c5c461\n"
    "{\"1\":{\"version\":\"3\",\"storyBundleId\":\"1\"},"
    "\"global\":{\"version\":\"3\",\"currentStoryBundleId\":\"1\"}}\n";

TEST(ProfileCodec, WritesTheHeaderThenTheRecords) { EXPECT_EQ(EncodeProfile(kSmall), kFirstFormat); }

TEST(ProfileCodec, ReadsTheFirstFormat) { EXPECT_EQ(DecodeProfile(kFirstFormat), kSmall); }

// The keys and names are neither in alphabetical nor in numeric order, so a codec that sorts them
// fails here. Two of the records are empty and must still come back as keys.
TEST(ProfileCodec, KeepsKeysAndNamesInWrittenOrder) {
  const ProfileRecords records{{"global", StringMap{{"z", "1"}, {"a", "2"}}}, {"7", StringMap{}}, {"1", StringMap{}}};
  const ProfileRecords read = DecodeProfile(EncodeProfile(records));
  std::vector<std::string> keys;
  for (const auto& [key, record] : read) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"global", "7", "1"}));
  EXPECT_EQ(read.At("global").begin()->first, "z");
}

// The texts cover what JSON has to escape, UTF-8 sequences of two, three and four bytes, JSON
// inside a text, and a long text whose one quote comes at its very end.
TEST(ProfileCodec, EveryTextComesBackAsWritten) {
  std::string controls;
  // Collects the 32 characters below 0x20, with NUL as the first, none of which JSON allows
  // unescaped inside a string.
  for (char c = 0; c < 0x20; ++c) controls += c;
  // The text with a NUL inside is given its length of 12, because a string built from the bare
  // literal would end at the NUL.
  const std::vector<std::string> texts = {
      "",
      "plain",
      "quote \" and backslash \\ and slash /",
      controls,
      "\x7f",
      std::string("nul \0 inside", 12),
      "caf\xc3\xa9 \xe2\x82\xac \xf0\x9d\x84\x9e",
      R"({"locations":[{"sceneName":"Room","gameObjectName":"Door \"A\""}],"rememberedComponents":["1;1;x"]})",
      std::string(100000, 'x') + "\"",
  };
  for (const std::string& text : texts) {
    // Cut to 40 bytes so that a failure on the long text does not print 100001 characters.
    SCOPED_TRACE(text.substr(0, 40));
    // The text serves as key, name and value at once, so the three places must escape alike; the
    // empty text is a valid key too.
    const ProfileRecords records{{text, StringMap{{text, text}}}};
    EXPECT_EQ(DecodeProfile(EncodeProfile(records)), records);
  }
}

TEST(ProfileCodec, RefusesTextsThatAreNotUtf8) {
  // In order: a byte UTF-8 does not use, an overlong NUL, a surrogate, a code point above
  // U+10FFFF, and a three-byte sequence that lacks its last byte.
  const std::vector<std::string> bad = {"\xff", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "cut \xe2\x82"};
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    try {
      EncodeProfile(ProfileRecords{{"1", StringMap{{"inventory", text}}}});
      ADD_FAILURE() << "encoded a text that is not UTF-8";
    } catch (const std::invalid_argument& error) {
      // The message must name both the record and the entry, as that is how a caller finds the bad
      // text among many.
      EXPECT_STREQ(error.what(), "Save profile record `1`: the text of `inventory` is not valid UTF-8");
    }
  }
}

// One kind of damage: the bytes to decode and the start of the message expected for them.
struct DamagedCase {
  const char* name;
  std::string bytes;
  const char* problem;
};

// Works on its own copy, so `good` stays intact for the next case. `at` must be inside the text.
std::string Replaced(std::string bytes, std::size_t at, char with) {
  bytes[at] = with;
  return bytes;
}

TEST(ProfileCodec, NamesWhatIsWrongWithDamagedBytes) {
  const std::string good = EncodeProfile(kSmall);
  // The flipped bit turns the `I` of `currentStoryBundleId` into `M`, which is still valid JSON,
  // so the checksum alone can tell. For the other checksum, the search from position 12 starts at
  // the `94`, finds the space behind it at 14 and changes the `c` at 15. Taking 20 bytes off the
  // end leaves 74 of 94.
  const std::vector<DamagedCase> cases = {
      {"empty", "", "it is empty"},
      {"foreign text", "hello", "it does not start with the `orvo-save` header"},
      {"plain JSON", R"({"global":{"version":"3"}})", "it does not start with the `orvo-save` header"},
      {"no end of header", "orvo-save 1 12", "its header is damaged"},
      {"header cut", good.substr(0, 16), "its header is damaged"},
      {"letters for the length", "orvo-save 1 x 0000000000000000\n", "its header is damaged"},
      {"short checksum", "orvo-save 1 0 00\n", "its header is damaged"},
      {"another version", "orvo-save 2 0 0000000000000000\n", "it is written in format version 2; this build reads version 1"},
      {"truncated", good.substr(0, good.size() - 20), "it is cut short: 74 of its 94 bytes of records are there"},
      {"bytes after the records", good + "x", "it holds 95 bytes of records where its header announces 94"},
      {"flipped bit", Replaced(good, good.size() - 10, static_cast<char>(good[good.size() - 10] ^ 0x04)),
       "its records do not match their checksum"},
      {"another checksum", Replaced(good, good.find(' ', 12) + 1, 'd'), "its records do not match their checksum"},
      {"not JSON", FrameProfile("not json"), "its records are not valid JSON"},
      {"JSON after the records", FrameProfile("{} {}"), "its records are not valid JSON"},
      {"a list", FrameProfile("[]"), "its records are a list instead of an object"},
      {"a text for a record", FrameProfile(R"({"a":"x"})"), "record `a` is a text instead of an object of texts"},
      {"a number for a text", FrameProfile(R"({"a":{"b":1}})"), "entry `b` of record `a` is a number instead of a text"},
      {"null for a text", FrameProfile(R"({"a":{"b":null}})"), "entry `b` of record `a` is null instead of a text"},
      {"an object for a text", FrameProfile(R"({"a":{"b":{}}})"), "entry `b` of record `a` is an object instead of a text"},
      {"a key twice", FrameProfile(R"({"a":{},"a":{}})"), "the key `a` is there twice"},
      {"a name twice", FrameProfile(R"({"a":{"b":"1","b":"2"}})"), "record `a` holds the name `b` twice"},
      {"bytes that are not UTF-8", FrameProfile("{\"a\":{\"b\":\"\xff\"}}"), "its records are not valid JSON"},
  };
  for (const DamagedCase& damaged : cases) {
    SCOPED_TRACE(damaged.name);
    try {
      DecodeProfile(damaged.bytes);
      ADD_FAILURE() << "decoded damaged bytes";
    } catch (const ProfileDecodeError& error) {
      // Compares the start only, which leaves room for details after it; the whole message is
      // printed on a mismatch.
      EXPECT_TRUE(std::string(error.what()).starts_with(damaged.problem)) << error.what();
    }
  }
}

// A seeded stand-in for a fuzzing run: the fuzz entry aborts the program on a broken promise.
TEST(ProfileCodec, FuzzEntryHoldsOnMutatedProfiles) {
  log::CaptureSink quiet;
  log::SetConsole(log::ConsoleMode::Off);
  // A fixed seed and plain remainders, without a standard distribution, give the same edits with
  // every standard library.
  std::mt19937 random(16);
  const std::string good = EncodeProfile(kSmall);
  // The records without their header line, ready to be framed again.
  const std::string body = good.substr(good.find('\n') + 1);
  for (int round = 0; round < 3000; ++round) {
    // Half the rounds mutate the body and frame it again, so that the bytes get past the checksum.
    const bool reframe = round % 2 == 0;
    std::string bytes = reframe ? body : good;
    const int edits = 1 + static_cast<int>(random() % 4);
    // An edit may cut the text down to nothing, and the remainder by its size below needs at least
    // one byte.
    for (int edit = 0; edit < edits && !bytes.empty(); ++edit) {
      const std::size_t at = random() % bytes.size();
      switch (random() % 4) {
        case 0: bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8))); break;
        case 1: bytes.resize(at); break;
        // The text holds exactly ten characters, since `\\x1` is a backslash, an `x` and a `1`;
        // the remainder must change with it.
        case 2: bytes.insert(at, 1, "{}[]\":,\\x1"[random() % 10]); break;
        default: bytes.erase(at, 1); break;
      }
    }
    // The new header fits the mutated body, so these rounds test the JSON reading, while the
    // others mostly test the header and the checksum.
    if (reframe) bytes = FrameProfile(bytes);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    ASSERT_EQ(test_support::FuzzSaveProfile(data, bytes.size()), 0);
  }
  log::SetConsole(log::ConsoleMode::Plain);
}

}  // namespace
}  // namespace orvo::savefile
