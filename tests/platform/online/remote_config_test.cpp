#include "platform/online/remote_config.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "support/temp_folder.h"

namespace orvo::online {
namespace {

constexpr const char* kFile = R"({
  "showAds": true,
  "hintCount": 3,
  "storeUrl": "https://example.org/store"
})";

TEST(RemoteConfig, MissingFileGivesTheDefaults) {
  const test::TempFolder content;
  log::CaptureSink capture;
  const RemoteConfig config = RemoteConfig::Load(content.path());
  EXPECT_TRUE(config.GetBool("showAds", true));
  EXPECT_FALSE(config.GetBool("showAds", false));
  EXPECT_EQ(config.GetInt("hintCount", 7), 7);
  EXPECT_EQ(config.GetString("storeUrl", "none"), "none");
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
  config.SetFromOption("storeUrl=a=b");
  config.Set("newFlag", "true");
  EXPECT_FALSE(config.GetBool("showAds", true));
  EXPECT_EQ(config.GetInt("hintCount", 0), -12);
  EXPECT_EQ(config.GetString("storeUrl", ""), "a=b");
  EXPECT_TRUE(config.GetBool("newFlag", false));
  EXPECT_EQ(config.GetString("hintCount", ""), "-12");

  for (const char* bad : {"noEquals", "=value"}) EXPECT_THROW(config.SetFromOption(bad), std::invalid_argument) << bad;
}

TEST(RemoteConfig, WrongTypeWarnsAndGivesTheDefault) {
  const test::TempFolder content;
  content.Write(RemoteConfig::kContentFile, kFile);
  RemoteConfig config = RemoteConfig::Load(content.path());
  config.Set("level", "three");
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
  const struct {
    const char* text;
    const char* error;  // after the file's name
  } cases[] = {
      {"{\n  \"showAds\": tru\n}", " line 2, column 17: malformed JSON."},
      {"{\"a\": 1,}", " line 1, column 9: malformed JSON."},
      {"[1, 2]", ": the file must hold one JSON object of settings."},
      {"{\"ratio\": 0.5}", " setting `ratio`: a setting is a boolean, a whole number or a string."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const test::TempFolder content;
    content.Write(RemoteConfig::kContentFile, c.text);
    const std::string file = (content.path() / RemoteConfig::kContentFile).string();
    try {
      RemoteConfig::Load(content.path());
      ADD_FAILURE() << "no error";
    } catch (const RemoteConfigError& e) {
      EXPECT_EQ(std::string(e.what()), "`" + file + "`" + c.error);
    }
  }
}

}  // namespace
}  // namespace orvo::online
