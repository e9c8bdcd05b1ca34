/*
 * Checks a key-value store that keeps ints, floats and strings in one JSON file, using real files
 * in temporary folders. A changed value is written to disk by the setter itself, so the tests read
 * the file, or open a second store on it, to see what was saved. Opening a damaged file sets the
 * original aside, logs one error and carries on with the entries that can be used. A failed save
 * throws but leaves the new value in memory, and later tests check how the store catches up. Log
 * capture shows both the errors and the silence expected of a healthy file.
 */
#include "platform/engine/stored_preferences.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include <nlohmann/json.hpp>

#include "platform/log/log.h"

namespace orvo::engine {
namespace {

namespace fs = std::filesystem;

using test::TempFolder;

// Binary mode keeps line endings untouched, so contents can be compared byte for byte. A file that
// cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces what the file held; the temporary stream closes before the function returns, so a store
// opened next sees all the bytes.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Directory iteration has no defined order, so the names are sorted to allow comparison with a
// fixed list.
std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(StoredPreferences, RoundTripThroughTheFile) {
  TempFolder folder;
  // Neither parent folder exists yet, so the first save has to create both.
  const fs::path file = folder.path() / "nested" / "deeper" / "prefs.json";
  // Values that a careless text form would lose: the sign of zero, the extremes and the smallest
  // subnormal, and the infinities, for which JSON has no number. The index becomes the key, so
  // `f9` is positive infinity.
  const float floats[] = {0.1f,
                          -0.0f,
                          3.14159265f,
                          1.0f / 3.0f,
                          16777217.0f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  const std::string texts[] = {"", "Ada", "quote \" and backslash \\", "two\nlines", "Grüße, 日本語"};
  {
    // The block ends the first store's life, so what is read afterwards can come only from the
    // file.
    log::CaptureSink capture;
    StoredPreferences prefs(file);
    EXPECT_TRUE(capture.Texts().empty()) << "a missing file is silently empty";
    EXPECT_FALSE(fs::exists(file)) << "nothing is written before the first change";
    prefs.SetInt("min", std::numeric_limits<std::int32_t>::min());
    prefs.SetInt("max", std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < std::size(floats); ++i) prefs.SetFloat("f" + std::to_string(i), floats[i]);
    // Kept out of the table because the check below compares bits, while for NaN it is enough that
    // some NaN comes back.
    prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    for (std::size_t i = 0; i < std::size(texts); ++i) prefs.SetString("s" + std::to_string(i), texts[i]);
    prefs.SetString("retyped", "was a text");
    // Setting a key with another type moves it: it must leave the strings and appear among the
    // ints, as the raw JSON confirms below.
    prefs.SetInt("retyped", 5);
    prefs.SetInt("doomed", 1);
    prefs.DeleteKey("doomed");
    // Deleting a key that was never set is accepted without an error.
    prefs.DeleteKey("never there");
  }

  const nlohmann::json onDisk = nlohmann::json::parse(ReadBytes(file));
  EXPECT_EQ(onDisk["ints"]["retyped"], 5);
  EXPECT_EQ(onDisk["floats"]["f0"].dump(), "0.1") << "floats are written in their short form";
  // Stored as a JSON string, since a JSON number cannot express infinity.
  EXPECT_EQ(onDisk["floats"]["f9"], "Infinity");
  EXPECT_EQ(onDisk["strings"]["s1"], "Ada");
  EXPECT_FALSE(onDisk["strings"].contains("retyped"));

  log::CaptureSink capture;
  StoredPreferences reread(file);
  EXPECT_TRUE(capture.Texts().empty()) << "what the store writes it reads back cleanly";
  EXPECT_EQ(reread.GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(reread.GetInt("max"), std::numeric_limits<std::int32_t>::max());
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    // Compares bit patterns because `==` treats -0.0f and 0.0f as equal and would miss a lost
    // sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(reread.GetFloat("f" + std::to_string(i))),
              std::bit_cast<std::uint32_t>(floats[i]))
        << "float " << floats[i];
  }
  EXPECT_TRUE(std::isnan(reread.GetFloat("nan")));
  for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(reread.GetString("s" + std::to_string(i)), texts[i]);

  // A key stored with one type reads as the default through the others.
  EXPECT_EQ(reread.GetInt("retyped", -7), 5);
  EXPECT_EQ(reread.GetFloat("retyped", 2.5f), 2.5f);
  EXPECT_EQ(reread.GetString("retyped", "fallback"), "fallback");
  EXPECT_EQ(reread.GetInt("s1", 9), 9);
  // `max` is stored as an int; it is not converted, so the float getter gives its default of 0.
  EXPECT_EQ(reread.GetFloat("max"), 0.0f);
  EXPECT_EQ(reread.GetString("missing"), "");
  EXPECT_TRUE(reread.HasKey("retyped"));
  EXPECT_FALSE(reread.HasKey("doomed"));

  reread.DeleteAll();
  EXPECT_FALSE(reread.HasKey("min"));
  // A second store reads the file afresh, which shows that `DeleteAll` reached the disk and not
  // just memory.
  EXPECT_FALSE(StoredPreferences(file).HasKey("min"));
}

TEST(StoredPreferences, InMemoryStoreWritesNothing) {
  // Without a path the store lives in memory alone, yet follows the same rule that a key has one
  // type at a time.
  StoredPreferences prefs;
  prefs.SetInt("a", 1);
  prefs.SetString("a", "now a text");
  EXPECT_EQ(prefs.GetString("a"), "now a text");
  EXPECT_EQ(prefs.GetInt("a", 3), 3);
  // With no file behind the store, an explicit save has nothing to do and must not throw.
  EXPECT_NO_THROW(prefs.Save());
}

TEST(StoredPreferences, InvalidUtf8IsRefusedAndChangesNothing) {
  TempFolder folder;
  StoredPreferences prefs(folder.path() / "prefs.json");
  prefs.SetString("name", "Ada");
  const std::string before = ReadBytes(folder.path() / "prefs.json");
  // The byte 0xff cannot occur in UTF-8, and 0xc3 in the next check is a lead byte without its
  // continuation. Values and keys are both checked.
  EXPECT_THROW(prefs.SetString("name", "\xff\xfe"), std::invalid_argument);
  EXPECT_THROW(prefs.SetInt("\xc3", 1), std::invalid_argument);
  EXPECT_EQ(prefs.GetString("name"), "Ada");
  EXPECT_FALSE(prefs.HasKey("\xc3"));
  // Refusal has to come before the change: neither memory nor a single byte of the file may
  // differ.
  EXPECT_EQ(ReadBytes(folder.path() / "prefs.json"), before);
}

// Checks that the expected entries are there and that the lost ones are gone. The fallbacks -1,
// -1.0f and "?" differ from the kept values in the cases, so a missing key cannot pass for a kept
// one.
void ExpectKept(const StoredPreferences& prefs, const std::map<std::string, std::int32_t>& ints,
                const std::map<std::string, float>& floats, const std::map<std::string, std::string>& strings) {
  for (const auto& [key, value] : ints) EXPECT_EQ(prefs.GetInt(key, -1), value) << key;
  for (const auto& [key, value] : floats) EXPECT_EQ(prefs.GetFloat(key, -1.0f), value) << key;
  for (const auto& [key, value] : strings) EXPECT_EQ(prefs.GetString(key, "?"), value) << key;
  for (const char* key : {"lives", "gamma", "name"}) {
    // The counts add up to 1 when a key is expected in one of the maps and to 0 when it was lost.
    // With three empty maps, none of the three keys may exist.
    EXPECT_EQ(prefs.HasKey(key), ints.count(key) + floats.count(key) + strings.count(key) == 1) << key;
  }
}

TEST(StoredPreferences, DamagedFileIsKeptAsideAndGoodEntriesSurvive) {
  // One damaged file with the error it must cause and the entries it must leave. The maps default
  // to empty, so a case lists just the types that survive.
  struct Case {
    std::string name;
    std::string content;
    std::string problem;  // the part of the error line that says what is wrong
    // What must survive; every case's good entries are drawn from these.
    std::map<std::string, std::int32_t> keptInts = {};
    std::map<std::string, float> keptFloats = {};
    std::map<std::string, std::string> keptStrings = {};
  };
  // Two outcomes are told apart. "Are damaged" means that nothing could be used; "have a bad
  // entry" means that the rest is kept. Limits are hit closely: 2147483648 is one more than a
  // 32-bit int holds, and 1e300 fits a double but not a float, while 1e400 fits neither and costs
  // the whole file. In the nesting case the brackets start at column 22 inside two objects, so
  // column 22 is level 3 and column 532 is level 513, the first beyond 512.
  const std::vector<Case> cases = {
      {"garbage text", "volume = 7", "are damaged (not JSON: parse error at line 1, column 1: syntax error ", {}},
      {"empty file", "", "are damaged (not JSON: ", {}},
      {"array", "[1, 2]", "are damaged (expected an object of \"ints\", \"floats\" and \"strings\", found an array); "
                          "starting with empty preferences, the damaged file is kept as `", {}},
      {"wrong-typed entry",
       R"({"ints": {"volume": "loud", "lives": 3}, "floats": {"gamma": 1.5}, "strings": {"name": "Ada"}})",
       "have a bad entry (`ints.volume` holds \"loud\", expected a 32-bit whole number); kept 3 good entries, "
       "the original file is kept as `",
       {{"lives", 3}},
       {{"gamma", 1.5f}},
       {{"name", "Ada"}}},
      {"int out of range", R"({"ints": {"big": 2147483648, "lives": 3}})",
       "have a bad entry (`ints.big` holds 2147483648, expected a 32-bit whole number); kept 1 good entry", {{"lives", 3}}},
      {"float out of range", R"({"ints": {"lives": 3}, "floats": {"huge": 1e300}})",
       "have a bad entry (`floats.huge` holds 1e+300, expected a number)", {{"lives", 3}}},
      {"section not an object", R"({"ints": {"lives": 3}, "strings": ["Ada"]})",
       "have a bad entry (`strings` holds an array, expected an object of entries)", {{"lives", 3}}},
      {"number beyond a double", R"({"ints": {"lives": 3}, "floats": {"huge": 1e400}})",
       "are damaged (line 1, column 47: the number `1e400` is too large (beyond the range of a double)); "
       "starting with empty preferences, the damaged file is kept as `", {}},
      {"nesting beyond the limit", R"({"strings": {"name": )" + std::string(80000, '[') + std::string(80000, ']') + "}}",
       "are damaged (line 1, column 532: arrays and objects are nested deeper than 512 levels); starting with empty "
       "preferences", {}},
      {"a section written twice", R"({"ints": {"lives": 3}, "ints": {"volume": 7}})",
       "have a bad entry (the key `ints` is written twice (line 1, column 29); only the first is read); kept 1 good "
       "entry", {{"lives", 3}}},
      {"a key written twice", R"({"ints": {"lives": 3, "lives": 4}, "strings": {"name": "Ada"}})",
       "have a bad entry (the key `lives` is written twice (line 1, column 29); only the first is read); kept 2 good "
       "entries", {{"lives", 3}}, {}, {{"name", "Ada"}}},
      {"key in two sections and an unknown section",
       R"({"ints": {"lives": 3}, "strings": {"lives": "three"}, "bools": {}})",
       "have 2 bad entries (unknown section `bools`; `strings.lives` repeats a key already stored in `ints`); "
       "kept 1 good entry",
       {{"lives", 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder per case keeps the name `prefs.json.damaged` free, so the copy gets no number.
    TempFolder folder;
    const fs::path file = folder.path() / "prefs.json";
    const fs::path damaged = folder.path() / "prefs.json.damaged";
    WriteBytes(file, c.content);

    log::CaptureSink capture;
    {
      StoredPreferences prefs(file);
      const auto errors = capture.Texts(log::Level::Error);
      // Asserted, not just expected, because the lines below index `errors[0]`. The next check
      // rules out further lines at other levels.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(capture.Texts().size(), 1u);
      const std::string start = "Stored preferences `" + file.string() + "` ";
      EXPECT_EQ(errors[0].substr(0, start.size()), start) << errors[0];
      EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
      const std::string end = "kept as `" + damaged.string() + "`.";
      // Guards the subtraction below: the sizes are unsigned, and a message shorter than `end`
      // would wrap around to a huge offset.
      ASSERT_GE(errors[0].size(), end.size());
      EXPECT_EQ(errors[0].substr(errors[0].size() - end.size()), end) << errors[0];

      ASSERT_TRUE(fs::exists(damaged));
      // The copy holds the original bytes, including the parts that could not be read.
      EXPECT_EQ(ReadBytes(damaged), c.content);
      ExpectKept(prefs, c.keptInts, c.keptFloats, c.keptStrings);
      // A rejected entry must not turn up under any type. In the case of the section written
      // twice, `volume` stands in the second `ints` and is dropped with it.
      for (const char* bad : {"volume", "big", "huge"}) EXPECT_FALSE(prefs.HasKey(bad)) << bad;

      // This change is saved into the same folder, where the damaged copy must survive the write
      // unaltered.
      prefs.SetInt("after", 11);
    }
    // The kept entries and the new one are on disk, and the file is healthy again.
    capture.Clear();
    const StoredPreferences reread(file);
    // Silence here shows that the rewritten file no longer holds the bad entry; otherwise opening
    // it would log again.
    EXPECT_TRUE(capture.Texts().empty());
    EXPECT_EQ(reread.GetInt("after"), 11);
    ExpectKept(reread, c.keptInts, c.keptFloats, c.keptStrings);
    EXPECT_EQ(ReadBytes(damaged), c.content);
  }
}

// A write that was killed leaves its temporary behind; the next write replaces it, and never
// writes through whatever it has become.
TEST(StoredPreferences, AStaleTemporaryIsReplacedNotWrittenThrough) {
  // Three things that can occupy the temporary's name. The link is the risky one: opening it for
  // writing would overwrite the file it points to.
  const std::string kinds[] = {"half-written file", "link to another file", "read-only file"};
  for (const std::string& kind : kinds) {
    SCOPED_TRACE(kind);
    TempFolder folder;
    const fs::path file = folder.path() / "prefs.json";
    const fs::path temporary = folder.path() / "prefs.json.tmp";
    const fs::path elsewhere = folder.path() / "elsewhere.txt";
    WriteBytes(elsewhere, "not the game's");
    if (kind == "link to another file") {
      fs::create_symlink(elsewhere, temporary);
    } else {
      WriteBytes(temporary, "{\"ints\": {\"li");
      // `permissions` replaces the whole mode by default, so just the owner's read bit is left.
      if (kind == "read-only file") fs::permissions(temporary, fs::perms::owner_read);
    }

    StoredPreferences prefs(file);
    prefs.SetInt("lives", 3);
    // `symlink_status` looks at the name itself without following a link, so even a dangling link
    // would count as left behind.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
    // Had the stale link been renamed into place, `prefs.json` would now be a link to
    // `elsewhere.txt`.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(ReadBytes(elsewhere), "not the game's");
    EXPECT_EQ(StoredPreferences(file).GetInt("lives"), 3);
    EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"elsewhere.txt", "prefs.json"}));
  }
}

TEST(StoredPreferences, AnOlderDamagedCopyIsNotOverwritten) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  WriteBytes(file, "first damage");
  // Takes the first numbered name in advance. The first damage goes to the plain name, and the
  // second must skip both that and `.1` and settle on `.2`.
  WriteBytes(folder.path() / "prefs.json.damaged.1", "already taken too");
  { const StoredPreferences prefs(file); }
  WriteBytes(file, "second damage");
  // Starts after the first store was opened, so just the second one's error is counted.
  log::CaptureSink capture;
  { const StoredPreferences prefs(file); }
  EXPECT_EQ(ReadBytes(folder.path() / "prefs.json.damaged"), "first damage");
  EXPECT_EQ(ReadBytes(folder.path() / "prefs.json.damaged.1"), "already taken too");
  EXPECT_EQ(ReadBytes(folder.path() / "prefs.json.damaged.2"), "second damage");
  ASSERT_EQ(capture.Texts().size(), 1u);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "kept as `" + (folder.path() / "prefs.json.damaged.2").string() + "`"));
}

TEST(StoredPreferences, WritesAreAtomic) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  StoredPreferences prefs(file);
  prefs.SetInt("volume", 7);
  prefs.SetString("name", "Ada");
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"prefs.json"}) << "no temporary file is left";

  // A directory where the temporary file must go blocks the write even for root.
  const std::string good = ReadBytes(file);
  // The store writes to this name first, so the obstacle stops the save before `prefs.json` is
  // touched.
  fs::create_directory(folder.path() / "prefs.json.tmp");
  try {
    prefs.SetInt("volume", 8);
    ADD_FAILURE() << "the write should have failed";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("Could not save stored preferences `" + file.string() + "`"),
              std::string::npos)
        << error.what();
  }
  EXPECT_EQ(ReadBytes(file), good) << "the last good file is untouched";
  EXPECT_EQ(prefs.GetInt("volume"), 8) << "the value is kept in memory";
  // Disk and memory now differ: a fresh store reads 7 while `prefs` holds 8.
  EXPECT_EQ(StoredPreferences(file).GetInt("volume"), 7);

  fs::remove(folder.path() / "prefs.json.tmp");
  // With the obstacle gone, `Save` alone writes the value kept in memory, without another setter
  // call.
  prefs.Save();
  EXPECT_EQ(StoredPreferences(file).GetInt("volume"), 8);
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"prefs.json"});
}

// The file is taken away behind the store's back: only a write brings it back.
TEST(StoredPreferences, SettingWhatIsAlreadyStoredWritesNothing) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  StoredPreferences prefs(file);
  prefs.SetInt("volume", 7);
  // NaN compares unequal even to itself, so a plain `==` would take the same NaN in the cases
  // below for a change and write the file.
  prefs.SetFloat("gamma", std::numeric_limits<float>::quiet_NaN());
  prefs.SetString("name", "Ada");
  ASSERT_TRUE(fs::exists(file));

  // One change to apply to the store, and whether it is expected to write the file.
  struct Case {
    const char* name;
    std::function<void(StoredPreferences&)> change;
    bool writes;
  };
  // The cases share one store, so their order matters: "another int" leaves `volume` at 8, and the
  // next case stores 8 again as a float, where the type alone differs.
  const Case cases[] = {
      {"the same int", [](StoredPreferences& p) { p.SetInt("volume", 7); }, false},
      {"the same NaN", [](StoredPreferences& p) { p.SetFloat("gamma", std::numeric_limits<float>::quiet_NaN()); },
       false},
      {"the same text", [](StoredPreferences& p) { p.SetString("name", "Ada"); }, false},
      {"a missing key deleted", [](StoredPreferences& p) { p.DeleteKey("nothing"); }, false},
      {"another int", [](StoredPreferences& p) { p.SetInt("volume", 8); }, true},
      {"the same number as another type", [](StoredPreferences& p) { p.SetFloat("volume", 8); }, true},
      {"a new key", [](StoredPreferences& p) { p.SetInt("fresh", 0); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed before each change, so the file's existence afterwards tells whether that change
    // wrote. Removing a file that is already missing is no error.
    fs::remove(file);
    c.change(prefs);
    EXPECT_EQ(fs::exists(file), c.writes);
  }
  fs::remove(file);
  prefs.DeleteAll();
  EXPECT_TRUE(fs::exists(file));
  fs::remove(file);
  // The store is empty by now, so a second `DeleteAll` changes nothing and writes nothing.
  prefs.DeleteAll();
  EXPECT_FALSE(fs::exists(file));
}

// After a failed save the file lags behind memory, so the same value again must be written.
TEST(StoredPreferences, AfterAFailedSaveTheSameValueIsWrittenAgain) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  StoredPreferences prefs(file);
  prefs.SetInt("volume", 7);
  fs::remove(file);
  fs::create_directory(file);  // a folder in its place makes the next save fail
  // The save fails after memory has taken the 8, so the next `SetInt` finds its value already
  // there and still has to write.
  EXPECT_THROW(prefs.SetInt("volume", 8), std::runtime_error);
  fs::remove(file);
  prefs.SetInt("volume", 8);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(StoredPreferences(file).GetInt("volume"), 8);
}

TEST(StoredPreferences, TargetThatIsAFolderFailsToSaveAndLeavesNoTemporary) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  fs::create_directory(file);
  fs::path inside = file / "keep.txt";
  // Gives the folder contents, so the last check can show that the failed save left them alone.
  WriteBytes(inside, "mine");

  log::CaptureSink capture;
  StoredPreferences prefs(file);
  // The message names no copy: a folder is reported as unreadable and stays where it is, unlike a
  // damaged file.
  EXPECT_EQ(capture.Texts(log::Level::Error),
            std::vector<std::string>{"Stored preferences `" + file.string() +
                                     "` cannot be read (it is not a file); starting with empty preferences."});
  try {
    prefs.SetInt("volume", 8);
    ADD_FAILURE() << "the write should have failed";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("Could not save stored preferences `" + file.string() + "`"),
              std::string::npos)
        << error.what();
  }
  EXPECT_EQ(prefs.GetInt("volume"), 8);
  // Neither a temporary nor a `.damaged` entry may appear next to the folder.
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(ReadBytes(inside), "mine");
}

}  // namespace
}  // namespace orvo::engine
