#pragma once
// The sink that writes every analytics call to the game's log, as information:
//   LogEvent: `Pickup_key`-`<`data`: `key`>`.
//   SetUserProperty: `inventory_1`-`key`
//   ScreenView: Hall Regular.
// It sees only what the chain hands on, never the services' settings.
#include <string>
#include <string_view>

#include "online/analytics.h"

namespace orvo {

class LogAnalytics final : public IAnalytics {
 public:
  static constexpr std::string_view EMPTY_DICTIONARY = "<empty dict>";

  void LogEvent(const std::string& name, const AnalyticsParameters& dictionary) override;
  void SetUserProperty(const std::string& key, const std::string& value) override;
  void ScreenView(const std::string& sceneName, SceneType sceneType) override;
  std::string_view TypeName() const override { return "LogAnalytics"; }

  // EMPTY_DICTIONARY, or "<`key`: `value`>" for each entry, joined by ", ".
  static std::string DictionaryText(const AnalyticsParameters& dictionary);
};

}  // namespace orvo
