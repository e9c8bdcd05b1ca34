/*
 * Loads settings from a file in a temporary content folder and reads them back through typed
 * getters that take a default. A missing file is quietly accepted and a value of the wrong type
 * costs a warning, but a file that cannot be read as flat settings throws an error naming the
 * file. Overrides are laid on top after loading and are kept as text until a getter asks for a
 * type.
 */
#include "platform/online/remote_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/log/log.h"
#include "support/temp_folder.h"

namespace orvo::online {
namespace {

// One setting of each type a file may hold, so that each getter can be tried on its own type and
// on the others.
constexpr const char* kFile = R"({
  "showAds": true,
  "hintCount": 3,
  "storeUrl": "https://example.org/store"
})";

TEST(RemoteConfig, MissingFileGivesTheDefaults) {
  const test::TempFolder content;
  log::CaptureSink capture;
  const RemoteConfig config = RemoteConfig::Load(content.path());
  // Asking with both defaults shows that the caller's default comes back, and not one fixed value.
  EXPECT_TRUE(config.GetBool("showAds", true));
  EXPECT_FALSE(config.GetBool("showAds", false));
  EXPECT_EQ(config.GetInt("hintCount", 7), 7);
  EXPECT_EQ(config.GetString("storeUrl", "none"), "none");
  // A content folder without the file is a normal case, so not even a warning is logged.
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(RemoteConfig, FileSettingsAndOverrides) {
  const test::TempFolder content;
  content.Write(RemoteConfig::kContentFile, kFile);
  RemoteConfig config = RemoteConfig::Load(content.path());
  EXPECT_TRUE(config.GetBool("showAds", false));
  EXPECT_EQ(config.GetInt("hintCount", 0), 3);
  EXPECT_EQ(config.GetString("storeUrl", ""), "https://example.org/store");
  EXPECT_EQ(config.GetInt("absent", 5), 5);

  // Overrides win over the file, and are read as the type asked for.
  config.SetFromOption("showAds=false");
  config.SetFromOption("hintCount=-12");
  // Only the first equals sign splits the option: the key is `storeUrl` and the value is `a=b`.
  config.SetFromOption("storeUrl=a=b");
  config.Set("newFlag", "true");
  EXPECT_FALSE(config.GetBool("showAds", true));
  EXPECT_EQ(config.GetInt("hintCount", 0), -12);
  EXPECT_EQ(config.GetString("storeUrl", ""), "a=b");
  EXPECT_TRUE(config.GetBool("newFlag", false));
  // The override is text, so it reads as a string as well as a number. A number from the file does
  // not, as the next test shows.
  EXPECT_EQ(config.GetString("hintCount", ""), "-12");

  // Without an equals sign, or with nothing before it, there is no key to set.
  for (const char* bad : {"noEquals", "=value"}) EXPECT_THROW(config.SetFromOption(bad), std::invalid_argument) << bad;
}

// A value from the file is judged by its JSON type, so the warning names that type. An override
// has only its text, so the warning quotes it, and `three` fails both as a number and as a
// boolean.
TEST(RemoteConfig, WrongTypeWarnsAndGivesTheDefault) {
  const test::TempFolder content;
  content.Write(RemoteConfig::kContentFile, kFile);
  RemoteConfig config = RemoteConfig::Load(content.path());
  config.Set("level", "three");
  // Capturing starts after loading, so the list below holds just what the getters log, in the
  // order they are called.
  log::CaptureSink capture;
  EXPECT_EQ(config.GetInt("showAds", 9), 9);
  EXPECT_EQ(config.GetString("hintCount", "x"), "x");
  EXPECT_FALSE(config.GetBool("storeUrl", false));
  EXPECT_EQ(config.GetInt("level", 1), 1);
  EXPECT_TRUE(config.GetBool("level", true));
  EXPECT_EQ(capture.Texts(log::Level::Warning),
            (std::vector<std::string>{
                "Remote setting `showAds` is a boolean, not a whole number; the default is used.",
                "Remote setting `hintCount` is a whole number, not a string; the default is used.",
                "Remote setting `storeUrl` is a string, not a boolean; the default is used.",
                "Remote setting `level` is `three`, not a whole number; the default is used.",
                "Remote setting `level` is `three`, not a boolean; the default is used.",
            }));
}

TEST(RemoteConfig, MalformedFileNamesTheFileAndPlace) {
  // Columns count from 1 and point to where reading stopped. In the first case `tru` fills columns
  // 14 to 16, so the missing letter is noticed at 17. In the nesting case six characters come
  // before the brackets and the object is itself level 1, so the 512th bracket, at column 6 + 512
  // = 518, opens level 513. The two large integers are one past the signed 64-bit maximum and the
  // unsigned 64-bit maximum.
  const struct {
    std::string text;
    std::string error;  // after the file's name
  } cases[] = {
      {"{\n  \"showAds\": tru\n}", " line 2, column 17: malformed JSON."},
      {"{\"a\": 1,}", " line 1, column 9: malformed JSON."},
      {"[1, 2]", ": the file must hold one JSON object of settings."},
      {"{\"ratio\": 0.5}", " setting `ratio`: a setting is a boolean, a whole number or a string."},
      {"{\"hintCount\": 9223372036854775808}",
       " setting `hintCount`: 9223372036854775808 is larger than a whole-number setting holds (at most "
       "9223372036854775807)."},
      {"{\"hintCount\": 18446744073709551615}",
       " setting `hintCount`: 18446744073709551615 is larger than a whole-number setting holds (at most "
       "9223372036854775807)."},
      {"{\"hintCount\": 1e400}", " line 1, column 19: the number `1e400` is too large (beyond the range of a double)."},
      {"{\"showAds\": true,\n \"showAds\": false}", " line 2, column 10: the key `showAds` is written twice in one object."},
      {"{\"a\": " + std::string(600, '[') + std::string(600, ']') + "}",
       " line 1, column 518: arrays and objects are nested deeper than 512 levels."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const test::TempFolder content;
    content.Write(RemoteConfig::kContentFile, c.text);
    const std::string file = (content.path() / RemoteConfig::kContentFile).string();
    try {
      RemoteConfig::Load(content.path());
      // Reached only when Load accepts the text. The try block is used because the whole message
      // is compared, not just the type thrown.
      ADD_FAILURE() << "no error";
    } catch (const RemoteConfigError& e) {
      EXPECT_EQ(std::string(e.what()), "`" + file + "`" + c.error);
    }
  }
}

TEST(RemoteConfig, AFileThatLinksOutOfTheContentFolderIsRefused) {
  const test::TempFolder content;
  const test::TempFolder outside;
  // The target holds valid settings, so only its place can be the reason for refusing it.
  outside.Write("Remote Config.json", kFile);
  // Creating a link does not create the folders above it.
  std::filesystem::create_directories(content.path() / "Assets/Resources");
  std::filesystem::create_symlink(outside.path() / "Remote Config.json", content.path() / RemoteConfig::kContentFile);
  try {
    RemoteConfig::Load(content.path());
    ADD_FAILURE() << "no error";
  } catch (const RemoteConfigError& e) {
    // The message names the link inside the content folder, not the file it leads to.
    EXPECT_EQ(std::string(e.what()), "`" + (content.path() / RemoteConfig::kContentFile).string() +
                                         "`: the path climbs out of the content folder.");
  }
}

}  // namespace
}  // namespace orvo::online
