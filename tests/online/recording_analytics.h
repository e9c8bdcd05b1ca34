#pragma once
// A sink for tests of the chain's links: keeps each call it got as one line, in order, and can be
// told to throw.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/analytics.h"
#include "online/log_analytics.h"

namespace orvo::test {

struct AnalyticsJournal {
  std::vector<std::string> calls;
};

class RecordingAnalytics final : public IAnalytics {
 public:
  RecordingAnalytics(std::shared_ptr<AnalyticsJournal> journal, std::string label = "sink")
      : journal_(std::move(journal)), label_(std::move(label)) {}

  // Runs on every call after it is recorded, e.g. to throw.
  std::function<void()> onCall;

  void LogEvent(const std::string& name, const AnalyticsParameters& dictionary) override {
    Add("LogEvent " + name + " " + LogAnalytics::DictionaryText(dictionary));
  }
  void SetUserProperty(const std::string& key, const std::string& value) override {
    Add("SetUserProperty " + key + " " + value);
  }
  void ScreenView(const std::string& sceneName, SceneType sceneType) override {
    Add("ScreenView " + sceneName + " " + SceneTypeName(sceneType));
  }
  std::string_view TypeName() const override { return "RecordingAnalytics"; }

 private:
  void Add(std::string call) {
    journal_->calls.push_back(label_ + ": " + std::move(call));
    if (onCall) onCall();
  }

  std::shared_ptr<AnalyticsJournal> journal_;
  std::string label_;
};

}  // namespace orvo::test
