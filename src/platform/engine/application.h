#pragma once
// The application and device facts the game reads (platform, language, version, device id, frame
// rate, sleep timeout, data folder) and the one way out to a browser. Every fact is settable so
// tests and the runner decide what the game sees instead of asking the machine.
#include <filesystem>
#include <functional>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/event.h"

namespace orvo::engine {

enum class RuntimePlatform {
  OSXEditor,
  WindowsEditor,
  LinuxEditor,
  Android,
  IPhonePlayer,
  OSXPlayer,
  WindowsPlayer,
  LinuxPlayer,
  WebGL,
  Other,
};

// The enumerator's own identifier, e.g. "IPhonePlayer".
std::string_view PlatformName(RuntimePlatform platform);
// Exact, case-sensitive match of PlatformName.
std::optional<RuntimePlatform> ParsePlatform(std::string_view name);

// The numbers are part of the contract: settings files and translation tables store them.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown,
};
static_assert(static_cast<int>(SystemLanguage::English) == 10);
static_assert(static_cast<int>(SystemLanguage::Unknown) == 42);

// The enumerator's own identifier, e.g. "SerboCroatian"; "Unknown" for a value outside the list.
std::string_view LanguageName(SystemLanguage language);
// Exact, case-sensitive match of LanguageName.
std::optional<SystemLanguage> ParseLanguage(std::string_view name);

// The two reserved values of Application::sleepTimeout(); any other value is a number of seconds.
namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

// One OpenURL request as it was asked for, and whether it went on to the opener.
struct OpenedUrl {
  std::string url;
  bool accepted = false;
  bool operator==(const OpenedUrl&) const = default;
};

// Receives every accepted link. The windowed runner installs one that starts a browser.
using UrlOpener = std::function<void(const std::string& url)>;

// The screen (or window) in pixels. Pointer positions are in these pixels, from the bottom left.
struct ScreenSize {
  int width = 1920;
  int height = 1080;
  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

class Application {
 public:
  Application();

  RuntimePlatform platform() const { return platform_; }
  void SetPlatform(RuntimePlatform platform) { platform_ = platform; }
  // True for the three *Editor platforms.
  bool isEditor() const;

  SystemLanguage systemLanguage() const { return systemLanguage_; }
  void SetSystemLanguage(SystemLanguage language) { systemLanguage_ = language; }

  const std::string& version() const { return version_; }
  void SetVersion(std::string version) { version_ = std::move(version); }

  const std::string& deviceUniqueIdentifier() const { return deviceUniqueIdentifier_; }
  void SetDeviceUniqueIdentifier(std::string id) { deviceUniqueIdentifier_ = std::move(id); }

  // -1 means the platform's default rate.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

  // Presented frames per vertical blank: 0 paces by targetFrameRate instead, 1 (the default) is
  // one frame per refresh of the display, 2 every other refresh.
  int vSyncCount() const { return vSyncCount_; }
  // Throws std::invalid_argument for a count below 0.
  void SetVSyncCount(int count);

  int sleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

  ScreenSize screen() const { return screen_; }
  // Throws std::invalid_argument unless both sides are at least one pixel.
  void SetScreenSize(ScreenSize size);

  // Empty until the runner picks a folder; the game keeps its saves and preferences there.
  const std::filesystem::path& persistentDataPath() const { return persistentDataPath_; }
  void SetPersistentDataPath(std::filesystem::path path) { persistentDataPath_ = std::move(path); }

  // Hands an http or https link with a host to the opener and returns true; refuses (with a
  // warning) anything else, so content can never make the game run a local file or a script.
  bool OpenURL(std::string_view url);
  // Every request, accepted or not, in the order asked.
  const std::vector<OpenedUrl>& openedUrls() const { return openedUrls_; }
  // An empty opener puts back the default, which only logs the link: headless runs open nothing.
  void SetUrlOpener(UrlOpener opener);

  // Asks the application to end with this exit code ("Application quit requested." in the log);
  // the runner stops playing at the end of the frame. The first request stands: a later one cannot
  // turn a failure into success.
  void Quit(int exitCode = 0);
  // The code asked for, once Quit was called.
  std::optional<int> quitCode() const { return quitCode_; }
  bool quitRequested() const { return quitCode_.has_value(); }

  // What the device tells a running app: it lost or regained focus (true: has it), it went to the
  // background or came back (true: paused). Each setter raises its event when the state changes.
  bool hasFocus() const { return hasFocus_; }
  void SetFocus(bool hasFocus);
  bool isPaused() const { return isPaused_; }
  void SetPaused(bool paused);
  Event<bool> focusChanged;
  Event<bool> pauseChanged;

  // The one generator every random choice of the game draws from, so that a run with the same
  // seed and the same inputs per frame plays the same. Seeded with kDefaultSeed until told.
  static constexpr std::uint32_t kDefaultSeed = 5489;
  std::mt19937& random() { return random_; }
  void SeedRandom(std::uint32_t seed) { random_.seed(seed); }

 private:
  RuntimePlatform platform_ = RuntimePlatform::LinuxEditor;
  SystemLanguage systemLanguage_ = SystemLanguage::English;
  std::string version_ = "0.1.0";
  std::string deviceUniqueIdentifier_ = "headless-device";
  int targetFrameRate_ = -1;
  int vSyncCount_ = 1;
  int sleepTimeout_ = SleepTimeout::SystemSetting;
  ScreenSize screen_;
  std::filesystem::path persistentDataPath_;
  std::vector<OpenedUrl> openedUrls_;
  UrlOpener urlOpener_;
  std::optional<int> quitCode_;
  bool hasFocus_ = true;
  bool isPaused_ = false;
  std::mt19937 random_{kDefaultSeed};
};

}  // namespace orvo::engine
