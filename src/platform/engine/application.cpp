/*
 * Keeps the state a game reads about its host (platform, screen size, vertical-blank count, focus,
 * pause, quit code) and opens web links on its behalf. Setters for numbers throw on values out of
 * range before storing anything, while focus and pause tell their listeners only about real
 * changes. A link passes a syntax check, is recorded whether accepted or not, and then reaches a
 * replaceable opener, which by default just logs it. Platform and language names convert to and
 * from their enums through tables indexed by enum value.
 */
#include "platform/engine/application.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/log/log.h"

namespace orvo::engine {
namespace {

// The position of a name is its enum value, in both directions, so the order must follow
// RuntimePlatform. The assertion below compares the count alone; two swapped names would still
// compile.
constexpr std::array<std::string_view, 10> kPlatformNames = {
    "OSXEditor",   "WindowsEditor", "LinuxEditor", "Android", "IPhonePlayer",
    "OSXPlayer",   "WindowsPlayer", "LinuxPlayer", "WebGL",   "Other",
};
static_assert(kPlatformNames.size() == static_cast<std::size_t>(RuntimePlatform::Other) + 1);

constexpr std::array<std::string_view, 43> kLanguageNames = {
    "Afrikaans",  "Arabic",        "Basque",       "Belarusian",        "Bulgarian",
    "Catalan",    "Chinese",       "Czech",        "Danish",            "Dutch",
    "English",    "Estonian",      "Faroese",      "Finnish",           "French",
    "German",     "Greek",         "Hebrew",       "Hungarian",         "Icelandic",
    "Indonesian", "Italian",       "Japanese",     "Korean",            "Latvian",
    "Lithuanian", "Norwegian",     "Polish",       "Portuguese",        "Romanian",
    "Russian",    "SerboCroatian", "Slovak",       "Slovenian",         "Spanish",
    "Swedish",    "Thai",          "Turkish",      "Ukrainian",         "Vietnamese",
    "ChineseSimplified", "ChineseTraditional", "Unknown",
};
static_assert(kLanguageNames.size() == static_cast<std::size_t>(SystemLanguage::Unknown) + 1);

bool IsControlOrSpace(char c) {
  // Through a signed char, bytes from 0x80 up would be negative and pass for control characters;
  // the cast keeps UTF-8 text out of this test.
  const auto byte = static_cast<unsigned char>(c);
  return byte <= 0x20 || byte == 0x7F;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  // Only `text` is lowered, so `prefix` must be given in lower case.
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
    return p == ((t >= 'A' && t <= 'Z') ? static_cast<char>(t - 'A' + 'a') : t);
  });
}

// Scheme check plus a host, the least a browser needs; everything past the host is the
// browser's business.
bool IsOpenableLink(std::string_view url) {
  if (std::any_of(url.begin(), url.end(), IsControlOrSpace)) return false;
  std::string_view rest;
  if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else {
    return false;
  }
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (authority.starts_with('[')) {
    // A bracketed IPv6 host has colons of its own, so it is measured by its closing bracket: `[]`
    // closes at 1 and is refused, `[::1]` closes at 4.
    const auto close = authority.find(']');
    return close != std::string_view::npos && close > 1;
  }
  return !authority.substr(0, authority.find(':')).empty();
}

// A refused link may carry line breaks meant to forge log lines.
std::string Printable(std::string_view text) {
  std::string out(text);
  std::replace_if(
      out.begin(), out.end(),
      [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
      },
      '?');
  return out;
}

void LogOnlyOpener(const std::string& url) { log::InfoF("Opening link `{}`", url); }

}  // namespace

std::string_view PlatformName(RuntimePlatform platform) {
  // A negative value becomes a huge index, so anything outside the enum gets the table's last
  // name.
  const auto index = static_cast<std::size_t>(platform);
  return index < kPlatformNames.size() ? kPlatformNames[index] : kPlatformNames.back();
}

std::optional<RuntimePlatform> ParsePlatform(std::string_view name) {
  // The match is exact, case included.
  const auto found = std::find(kPlatformNames.begin(), kPlatformNames.end(), name);
  if (found == kPlatformNames.end()) return std::nullopt;
  return static_cast<RuntimePlatform>(found - kPlatformNames.begin());
}

std::string_view LanguageName(SystemLanguage language) {
  const auto index = static_cast<std::size_t>(language);
  return index < kLanguageNames.size() ? kLanguageNames[index] : kLanguageNames.back();
}

std::optional<SystemLanguage> ParseLanguage(std::string_view name) {
  const auto found = std::find(kLanguageNames.begin(), kLanguageNames.end(), name);
  if (found == kLanguageNames.end()) return std::nullopt;
  return static_cast<SystemLanguage>(found - kLanguageNames.begin());
}

Application::Application() : urlOpener_(LogOnlyOpener) {}

bool Application::isEditor() const {
  return platform_ == RuntimePlatform::OSXEditor || platform_ == RuntimePlatform::WindowsEditor ||
         platform_ == RuntimePlatform::LinuxEditor;
}

void Application::SetScreenSize(ScreenSize size) {
  if (size.width < 1 || size.height < 1)
    throw std::invalid_argument("A screen of " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                                " pixels cannot be shown");
  screen_ = size;
}

void Application::SetVSyncCount(int count) {
  if (count < 0) throw std::invalid_argument("A vertical-blank count cannot be " + std::to_string(count));
  vSyncCount_ = count;
}

bool Application::OpenURL(std::string_view url) {
  const bool accepted = IsOpenableLink(url);
  // Recorded before the opener runs, so the entry is there even if the opener throws.
  openedUrls_.push_back({std::string(url), accepted});
  if (!accepted) {
    log::WarningF("Refused to open link `{}`: only http and https links are opened.", Printable(url));
    return false;
  }
  // A copy, so an opener that opens another link cannot invalidate its own argument.
  const std::string link(url);
  urlOpener_(link);
  return true;
}

void Application::SetUrlOpener(UrlOpener opener) {
  // An empty function restores the logging opener, so OpenURL can call it without a check.
  urlOpener_ = opener ? std::move(opener) : UrlOpener(LogOnlyOpener);
}

void Application::Quit(int exitCode) {
  if (quitCode_) return;
  log::Info("Application quit requested.");
  quitCode_ = exitCode;
}

void Application::SetFocus(bool hasFocus) {
  if (hasFocus_ == hasFocus) return;
  // Stored before the listeners are told, so they read the new value, and a listener setting the
  // same value again returns early instead of recursing.
  hasFocus_ = hasFocus;
  focusChanged(hasFocus);
}

void Application::SetPaused(bool paused) {
  if (isPaused_ == paused) return;
  isPaused_ = paused;
  pauseChanged(paused);
}

}  // namespace orvo::engine
