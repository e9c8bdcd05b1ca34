#pragma once
// The game's own record of a play-through's analytics: a file of JSON lines, one object per call,
// written and flushed as each call arrives, so the stream is whole up to the last call even when
// the game stops abruptly:
//   {"kind":"event","name":"Pickup_key","parameters":{"data":"key"}}
//   {"kind":"userProperty","key":"inventory_1","value":"key"}
//   {"kind":"screenView","sceneName":"Hall","sceneType":"Regular"}
// Parameter values keep their type (text, whole number, floating-point number, flag). Text that
// is not UTF-8 is written with U+FFFD in place of the bad bytes.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "online/analytics.h"

namespace orvo {

// Opening or writing the stream failed; the message names the file and the reason.
class AnalyticsStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonLinesAnalytics final : public IAnalytics {
 public:
  // Creates the file, or empties the one there. A file that cannot be written (no such folder, a
  // folder in its place, no permission) is AnalyticsStreamError.
  explicit JsonLinesAnalytics(std::filesystem::path file);

  // Each throws AnalyticsStreamError when the line cannot be written whole. After a failed write
  // nothing more is written (each call throws the first failure again): the file keeps every
  // line that was written whole, with at most one broken line at its end.
  void LogEvent(const std::string& name, const AnalyticsParameters& dictionary) override;
  void SetUserProperty(const std::string& key, const std::string& value) override;
  void ScreenView(const std::string& sceneName, SceneType sceneType) override;
  std::string_view TypeName() const override { return "JsonLinesAnalytics"; }

  const std::filesystem::path& file() const { return file_; }

 private:
  struct Close {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  void WriteLine(const std::string& line);

  std::filesystem::path file_;
  std::unique_ptr<std::FILE, Close> stream_;
  // The first write failure, once there was one.
  std::string failure_;
};

}  // namespace orvo
