/*
 * Checks the application object, which holds settings about the platform and the device, passes on
 * web links and tells of focus, pause and quit. Enum names are tested in both directions, from
 * value to text and back. The link tests replace the opener with one that writes down what it
 * gets, so no browser is needed, and compare it with the application's own record and with the
 * captured log. Each test makes its own Application, so no setting carries over.
 */
#include "platform/engine/application.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace orvo::engine {
namespace {

TEST(Application, PlatformNamesAndEditors) {
  struct Case {
    RuntimePlatform platform;
    std::string_view name;
    bool editor;
  };
  const Case cases[] = {
      {RuntimePlatform::OSXEditor, "OSXEditor", true},
      {RuntimePlatform::WindowsEditor, "WindowsEditor", true},
      {RuntimePlatform::LinuxEditor, "LinuxEditor", true},
      {RuntimePlatform::Android, "Android", false},
      {RuntimePlatform::IPhonePlayer, "IPhonePlayer", false},
      {RuntimePlatform::OSXPlayer, "OSXPlayer", false},
      {RuntimePlatform::WindowsPlayer, "WindowsPlayer", false},
      {RuntimePlatform::LinuxPlayer, "LinuxPlayer", false},
      {RuntimePlatform::WebGL, "WebGL", false},
      {RuntimePlatform::Other, "Other", false},
  };
  Application application;
  // The editor flag follows from the platform that was set, not from the system the test runs on,
  // so one machine can go through the whole table.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlatformName(c.platform), c.name);
    EXPECT_EQ(ParsePlatform(c.name), c.platform);
    application.SetPlatform(c.platform);
    EXPECT_EQ(application.platform(), c.platform);
    EXPECT_EQ(application.isEditor(), c.editor);
  }
  // A name must match exactly, in case and in length. iOS is refused because that platform goes by
  // IPhonePlayer here.
  for (const std::string_view other : {"android", "", "Android ", "iOS"}) EXPECT_EQ(ParsePlatform(other), std::nullopt) << other;
}

TEST(Application, LanguageNamesRoundTripInTheirNumberedOrder) {
  // Position in this list is the language's number.
  const std::vector<std::string_view> names = {
      "Afrikaans",  "Arabic",     "Basque",     "Belarusian",    "Bulgarian", "Catalan",
      "Chinese",    "Czech",      "Danish",     "Dutch",         "English",   "Estonian",
      "Faroese",    "Finnish",    "French",     "German",        "Greek",     "Hebrew",
      "Hungarian",  "Icelandic",  "Indonesian", "Italian",       "Japanese",  "Korean",
      "Latvian",    "Lithuanian", "Norwegian",  "Polish",        "Portuguese", "Romanian",
      "Russian",    "SerboCroatian", "Slovak",  "Slovenian",     "Spanish",   "Swedish",
      "Thai",       "Turkish",    "Ukrainian",  "Vietnamese",    "ChineseSimplified",
      "ChineseTraditional", "Unknown",
  };
  // A name dropped from or added to the list would shift the numbers after it, so the count is
  // checked before positions are used as values.
  ASSERT_EQ(names.size(), 43u);
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const auto language = static_cast<SystemLanguage>(i);
    EXPECT_EQ(LanguageName(language), names[i]);
    EXPECT_EQ(ParseLanguage(names[i]), language);
  }
  // Two fixed numbers guard against the list and the enum being reordered together, which the loop
  // would not notice. Unknown is a language of its own, number 42, and differs from a text that
  // does not parse, which gives no value.
  EXPECT_EQ(static_cast<int>(*ParseLanguage("English")), 10);
  EXPECT_EQ(static_cast<int>(*ParseLanguage("Unknown")), 42);
  for (const std::string_view wrong : {"", "english", "ENGLISH", "English ", " English", "Chinese Simplified", "Klingon"}) {
    EXPECT_EQ(ParseLanguage(wrong), std::nullopt) << '"' << wrong << '"';
  }
}

TEST(Application, DefaultsAreHeadlessLinuxAndEverythingIsSettable) {
  Application application;
  EXPECT_EQ(application.platform(), RuntimePlatform::LinuxEditor);
  EXPECT_TRUE(application.isEditor());
  EXPECT_EQ(application.systemLanguage(), SystemLanguage::English);
  EXPECT_EQ(application.version(), "0.1.0");
  // Two separate objects must give the same identifier by default, so it cannot be made up anew
  // for each one.
  EXPECT_EQ(application.deviceUniqueIdentifier(), Application().deviceUniqueIdentifier());
  EXPECT_FALSE(application.deviceUniqueIdentifier().empty());
  EXPECT_EQ(application.targetFrameRate(), -1);
  EXPECT_EQ(application.vSyncCount(), 1);
  EXPECT_EQ(application.sleepTimeout(), SleepTimeout::SystemSetting);
  // These negative values are markers and not durations, so their numbers are fixed here.
  EXPECT_EQ(SleepTimeout::NeverSleep, -1);
  EXPECT_EQ(SleepTimeout::SystemSetting, -2);

  application.SetPlatform(RuntimePlatform::Android);
  application.SetSystemLanguage(SystemLanguage::Japanese);
  application.SetVersion("2.3.1");
  application.SetDeviceUniqueIdentifier("phone-7");
  application.SetTargetFrameRate(30);
  application.SetVSyncCount(0);
  // A refused value must leave the setting as it was: the count is still 0 when it is read below.
  EXPECT_THROW(application.SetVSyncCount(-1), std::invalid_argument);
  application.SetSleepTimeout(SleepTimeout::NeverSleep);
  application.SetPersistentDataPath("/data/orvo");
  EXPECT_EQ(application.platform(), RuntimePlatform::Android);
  EXPECT_FALSE(application.isEditor());
  EXPECT_EQ(application.systemLanguage(), SystemLanguage::Japanese);
  EXPECT_EQ(application.version(), "2.3.1");
  EXPECT_EQ(application.deviceUniqueIdentifier(), "phone-7");
  EXPECT_EQ(application.targetFrameRate(), 30);
  EXPECT_EQ(application.vSyncCount(), 0);
  EXPECT_EQ(application.sleepTimeout(), SleepTimeout::NeverSleep);
  EXPECT_EQ(application.persistentDataPath(), std::filesystem::path("/data/orvo"));
}

// The scheme may be in upper or lower case, but "://" and a host must follow. A port, a user name
// or empty brackets alone do not count as a host, and a space or control character refuses the
// link.
TEST(Application, OpenUrlPassesOnlyWebLinksToTheOpener) {
  struct Case {
    std::string url;
    bool accepted;
    std::string shownInWarning;  // control characters become '?'
  };
  // The last row gives its length because the text holds a zero character, where a plain literal
  // would end: 19 characters of link, the zero and the x make 21.
  const std::vector<Case> cases = {
      {"https://example.com", true, ""},
      {"http://example.com/path?q=1#top", true, ""},
      {"HTTPS://Example.COM", true, ""},
      {"hTtP://localhost:8080", true, ""},
      {"http://[::1]:8080/", true, ""},
      {"https://user@example.com", true, ""},
      {"", false, ""},
      {"file:///etc/passwd", false, "file:///etc/passwd"},
      {"javascript:alert(1)", false, "javascript:alert(1)"},
      {"mailto:someone@example.com", false, "mailto:someone@example.com"},
      {"orvo://open/level", false, "orvo://open/level"},
      {"ftp://example.com", false, "ftp://example.com"},
      {"http:example.com", false, "http:example.com"},
      {"https:/example.com", false, "https:/example.com"},
      {"https://", false, "https://"},
      {"http:///path", false, "http:///path"},
      {"http://:80/", false, "http://:80/"},
      {"http://user@/", false, "http://user@/"},
      {"http://[]/", false, "http://[]/"},
      {"https://exa mple.com", false, "https://exa mple.com"},
      {" https://example.com", false, " https://example.com"},
      {"https://exa\tmple.com", false, "https://exa?mple.com"},
      {"https://example.com\nInjected line", false, "https://example.com?Injected line"},
      {std::string("https://example.com\0x", 21), false, "https://example.com?x"},
  };

  log::CaptureSink capture;
  Application application;
  std::vector<std::string> opened;
  application.SetUrlOpener([&](const std::string& url) { opened.push_back(url); });

  std::vector<OpenedUrl> expectedRecord;
  std::vector<std::string> expectedOpened;
  std::vector<std::string> expectedWarnings;
  for (const Case& c : cases) {
    // The trace uses the cleaned text where there is one, so a failing case does not print raw
    // control characters.
    SCOPED_TRACE(c.shownInWarning.empty() ? c.url : c.shownInWarning);
    EXPECT_EQ(application.OpenURL(c.url), c.accepted);
    // Refused links are recorded as well, with the text exactly as it came in; only the warning
    // shows the cleaned form.
    expectedRecord.push_back({c.url, c.accepted});
    if (c.accepted) {
      expectedOpened.push_back(c.url);
    } else {
      // A line break in a link becomes "?", so that a link cannot start a log line of its own.
      expectedWarnings.push_back("Refused to open link `" + c.shownInWarning +
                                 "`: only http and https links are opened.");
    }
  }
  EXPECT_EQ(application.openedUrls(), expectedRecord);
  EXPECT_EQ(opened, expectedOpened);
  EXPECT_EQ(capture.Texts(log::Level::Warning), expectedWarnings);
  // Information lines come from the default opener, which is replaced here, so there must be none.
  EXPECT_EQ(capture.Count(log::Level::Information), 0u);
}

TEST(Application, DefaultOpenerOnlyLogsTheLink) {
  log::CaptureSink capture;
  Application application;
  std::vector<std::string> opened;
  application.SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  // An empty function brings the default back and does not leave the application without an
  // opener. The link still counts as accepted, but the earlier function no longer hears of it.
  application.SetUrlOpener({});  // back to the default
  EXPECT_TRUE(application.OpenURL("https://example.com/help"));
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{"Opening link `https://example.com/help`"});
  EXPECT_EQ(capture.Lines().at(0).level, log::Level::Information);
}

// Six calls give four notices. The application starts out with focus, so the first call changes
// nothing, and neither does the second SetPaused(true).
TEST(Application, FocusAndPauseAreToldOnlyWhenTheyChange) {
  Application application;
  std::vector<std::string> told;
  application.focusChanged.Add([&](bool focus) { told.push_back(focus ? "focus" : "no focus"); });
  application.pauseChanged.Add([&](bool paused) { told.push_back(paused ? "paused" : "back"); });
  application.SetFocus(true);  // has it already
  application.SetFocus(false);
  application.SetPaused(true);
  application.SetPaused(true);
  application.SetPaused(false);
  application.SetFocus(true);
  EXPECT_EQ(told, (std::vector<std::string>{"no focus", "paused", "back", "focus"}));
}

// Quit only sets a flag and writes a line; the process goes on, which lets the test read the flag
// afterwards. The second call finds the flag set and logs nothing.
TEST(Application, QuitIsARequestLoggedOnce) {
  log::CaptureSink capture;
  Application application;
  EXPECT_FALSE(application.quitRequested());
  application.Quit();
  application.Quit();
  EXPECT_TRUE(application.quitRequested());
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{"Application quit requested."});
}

}  // namespace
}  // namespace orvo::engine
