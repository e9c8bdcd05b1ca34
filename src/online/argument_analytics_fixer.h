#pragma once
// The head of the sink chain: makes event names, parameter keys and values, screen names and user
// properties acceptable to every analytics service, then forwards.
//
// Lengths are counted in characters (code points). Word characters are the ASCII letters, digits
// and "_", the only ones the services accept in a name; any other character, a letter with an
// accent included, becomes one "_".
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "online/analytics.h"

namespace orvo {

class ArgumentAnalyticsFixer final : public IAnalytics {
 public:
  static constexpr std::size_t MAX_NAME_LENGTH = 40;
  static constexpr std::size_t MAX_VALUE_LENGTH = 100;
  static constexpr std::size_t MAX_USER_PROPERTY_KEY_LENGTH = 24;
  static constexpr std::size_t MAX_USER_PROPERTY_VALUE_LENGTH = 36;
  // What replaces the end of a text that is too long, within its limit.
  static constexpr std::string_view CUT_MARK = "___";

  // Throws std::invalid_argument for a null sink.
  explicit ArgumentAnalyticsFixer(std::unique_ptr<IAnalytics> analytics);

  void LogEvent(const std::string& name, const AnalyticsParameters& dictionary) override;
  void SetUserProperty(const std::string& key, const std::string& value) override;
  void ScreenView(const std::string& sceneName, SceneType sceneType) override;
  std::string_view TypeName() const override { return "ArgumentAnalyticsFixer"; }

  // A decimal digit first, or "firebase_", "google_" or "ga_" first: names the services keep for
  // themselves.
  static bool StartsIllegally(std::string_view name);
  // Event names and parameter keys. A blank one is ArgumentNullException("name").
  static std::string FixName(std::string_view name);
  static std::string FixScreenName(std::string_view name) { return FixName(name); }
  // A text value: a blank one becomes `key` (as given, before fixing), a long one is cut. Other
  // values (numbers, flags) pass unchanged, so the services that take them typed still can.
  static AnalyticsValue FixValue(std::string_view key, const AnalyticsValue& value);
  // A new map of fixed keys and values. Two keys that fix to the same name keep the first one's
  // place and the last one's value.
  static AnalyticsParameters FixParameters(const AnalyticsParameters& dictionary);
  // A blank key is ArgumentNullException("key").
  static std::string FixUserPropertyKey(std::string_view key);
  // A blank value becomes the fixed key; a long one is cut.
  static std::string FixUserPropertyValue(std::string_view fixedKey, std::string_view value);

 private:
  std::unique_ptr<IAnalytics> analytics_;
};

}  // namespace orvo
