/*
 * Listens to scene and inventory events and writes each change as text into the crash-report
 * metadata. The metadata pointer also records whether Awake subscribed, and OnDestroy relies on
 * that.
 */
#include "online/crash_report_handler.h"

#include <vector>

#include "framework/game_events.h"
#include "online/online_services.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "services/utf8_text.h"

namespace orvo {

std::string CrashReportHandler::Limited(std::string value) {
  if (utf8text::CodePointCount(value) <= MAX_VALUE_LENGTH) return value;
  // The gap between the two lengths leaves room for the mark: 1025 characters become 1000 plus 11,
  // which is 1011, while 1024 stay whole.
  return utf8text::Prefix(value, TRUNCATED_LENGTH) + std::string(TRUNCATED_MARK);
}

void CrashReportHandler::Awake() {
  const OnlineServices* services = OnlineServices::Current();
  // Leaving here keeps metadata_ null, so OnDestroy has nothing to remove.
  if (!services || !services->crashReports) return;
  metadata_ = services->crashReports;
  engine::SceneManager& scenes = engine().scenes();
  sceneLoaded_ = scenes.sceneLoaded.Add([this](engine::Scene&, engine::LoadSceneMode) { ReportScenes(); });
  sceneUnloaded_ = scenes.sceneUnloaded.Add([this](const engine::Scene&) { ReportScenes(); });
  inventoryUpdated_ = GameEvents::current().InventoryUpdated.Add([this](const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += item + ", ";
    metadata_->SetUserMetadata("inventory", Limited(std::move(text)));
  });
}

void CrashReportHandler::OnDestroy() {
  if (!metadata_) return;
  // The handlers capture this and use metadata_, so they are removed before the pointer is
  // released and the component goes.
  engine().scenes().sceneLoaded.Remove(sceneLoaded_);
  engine().scenes().sceneUnloaded.Remove(sceneUnloaded_);
  GameEvents::current().InventoryUpdated.Remove(inventoryUpdated_);
  metadata_.reset();
}

void CrashReportHandler::ReportScenes() {
  std::string names;
  for (const engine::Scene* scene : engine().scenes().loadedScenes()) {
    // The separator goes only between names, unlike the inventory text, which ends with one.
    if (!names.empty()) names += ", ";
    names += scene->name();
  }
  metadata_->SetUserMetadata("scenes", Limited(std::move(names)));
}

}  // namespace orvo
