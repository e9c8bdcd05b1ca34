/*
 * Rewrites analytics arguments and passes them to the sink it owns. Names, parameter keys, screen
 * names and user-property keys go through one identifier path, which prefixes, cuts and then
 * replaces characters; text values are only replaced when blank and cut when long. The public
 * static methods hold the rules, and the three forwarding methods apply them before calling the
 * sink.
 */
#include "online/argument_analytics_fixer.h"

#include <array>
#include <stdexcept>

#include "services/utf8_text.h"

namespace orvo {

namespace {

constexpr std::array<std::string_view, 3> kReservedPrefixes = {"firebase_", "google_", "ga_"};

bool IsWordCharacter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
}

// At most `limit` characters: a longer text keeps what fits before the cut mark.
std::string Cut(std::string_view text, std::size_t limit) {
  // Counting code points rather than bytes keeps accented text from being cut early or in the
  // middle of a character.
  if (utf8text::CodePointCount(text) <= limit) return std::string(text);
  const std::string_view mark = ArgumentAnalyticsFixer::CUT_MARK;
  // The mark counts towards the limit: a 45-character name with limit 40 keeps 37 characters plus
  // the three of the mark. The limit must be at least the mark's length, or the unsigned
  // subtraction wraps.
  return utf8text::Prefix(text, limit - mark.size()) + std::string(mark);
}

std::string WordCharactersOnly(std::string_view text) {
  std::u32string codePoints = utf8text::ToCodePoints(text);
  for (char32_t& c : codePoints)
    if (!IsWordCharacter(c)) c = U'_';
  return utf8text::ToUtf8(codePoints);
}

// The rules names and user-property keys share; only the limit differs.
std::string FixIdentifier(std::string_view text, std::size_t limit, const char* parameterName) {
  if (utf8text::IsBlank(text)) throw ArgumentNullException(parameterName);
  // The underscore goes in before the cut, so the result still fits the limit: "1st" becomes
  // "_1st" and "ga_x" becomes "_ga_x".
  std::string fixed = ArgumentAnalyticsFixer::StartsIllegally(text) ? "_" + std::string(text) : std::string(text);
  // Replacing one character by one underscore leaves the length reached by the cut unchanged;
  // "level-1" becomes "level_1".
  return WordCharactersOnly(Cut(fixed, limit));
}

}  // namespace

ArgumentAnalyticsFixer::ArgumentAnalyticsFixer(std::unique_ptr<IAnalytics> analytics)
    : analytics_(std::move(analytics)) {
  if (!analytics_) throw std::invalid_argument("The analytics fixer needs a sink to forward to");
}

bool ArgumentAnalyticsFixer::StartsIllegally(std::string_view name) {
  if (!name.empty() && name.front() >= '0' && name.front() <= '9') return true;
  // The comparison is case-sensitive, so "Google_x" is not caught here.
  for (std::string_view prefix : kReservedPrefixes)
    if (name.starts_with(prefix)) return true;
  return false;
}

std::string ArgumentAnalyticsFixer::FixName(std::string_view name) { return FixIdentifier(name, MAX_NAME_LENGTH, "name"); }

AnalyticsValue ArgumentAnalyticsFixer::FixValue(std::string_view key, const AnalyticsValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  if (!text) return value;
  return Cut(utf8text::IsBlank(*text) ? key : std::string_view(*text), MAX_VALUE_LENGTH);
}

AnalyticsParameters ArgumentAnalyticsFixer::FixParameters(const AnalyticsParameters& dictionary) {
  AnalyticsParameters fixed;
  // A blank key throws out of the loop, so the event is not forwarded at all.
  for (const auto& [key, value] : dictionary) fixed.Set(FixName(key), FixValue(key, value));
  return fixed;
}

std::string ArgumentAnalyticsFixer::FixUserPropertyKey(std::string_view key) {
  return FixIdentifier(key, MAX_USER_PROPERTY_KEY_LENGTH, "key");
}

std::string ArgumentAnalyticsFixer::FixUserPropertyValue(std::string_view fixedKey, std::string_view value) {
  return Cut(utf8text::IsBlank(value) ? fixedKey : value, MAX_USER_PROPERTY_VALUE_LENGTH);
}

void ArgumentAnalyticsFixer::LogEvent(const std::string& name, const AnalyticsParameters& dictionary) {
  analytics_->LogEvent(FixName(name), FixParameters(dictionary));
}

void ArgumentAnalyticsFixer::SetUserProperty(const std::string& key, const std::string& value) {
  // The key is fixed first because a blank value falls back to the fixed key, whose 24 characters
  // at most fit the value's limit of 36 uncut.
  const std::string fixedKey = FixUserPropertyKey(key);
  analytics_->SetUserProperty(fixedKey, FixUserPropertyValue(fixedKey, value));
}

void ArgumentAnalyticsFixer::ScreenView(const std::string& sceneName, SceneType sceneType) {
  analytics_->ScreenView(FixScreenName(sceneName), sceneType);
}

}  // namespace orvo
