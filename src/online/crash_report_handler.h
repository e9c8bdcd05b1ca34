#pragma once
// Keeps the crash reports' metadata up to date with what a report should tell about the game:
// "scenes", the names of the loaded scenes joined by ", ", after every scene load and unload, and
// "inventory", each item id followed by ", ", after every change of the inventory. A value longer
// than 1024 characters (code points) keeps its first 1000 followed by "!truncated!".
//
// A component without fields, put where the game's root lives; it reports to the running game's
// crash reporting (OnlineServices) and does nothing when there is none.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "framework/event_list.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace orvo {

namespace online {
class ICrashReportMetadata;
}  // namespace online

class CrashReportHandler : public engine::Component {
 public:
  static constexpr std::size_t MAX_VALUE_LENGTH = 1024;
  static constexpr std::size_t TRUNCATED_LENGTH = 1000;
  static constexpr std::string_view TRUNCATED_MARK = "!truncated!";

  using Component::Component;
  std::string_view TypeName() const override { return "CrashReportHandler"; }

  // The value as a report takes it.
  static std::string Limited(std::string value);

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void ReportScenes();

  std::shared_ptr<online::ICrashReportMetadata> metadata_;
  engine::SubscriptionId sceneLoaded_ = 0;
  engine::SubscriptionId sceneUnloaded_ = 0;
  HandlerId inventoryUpdated_;
};

}  // namespace orvo
