#pragma once
// Our stand-in for the engine's crash reporting, as far as the game feeds it: named texts that a
// crash report would carry. Nothing is sent; the recording stand-in keeps every call and the
// values a report would hold now.
#include <map>
#include <string>

#include "platform/online/outside_call.h"

namespace orvo::online {

class ICrashReportMetadata {
 public:
  virtual ~ICrashReportMetadata() = default;
  virtual void SetUserMetadata(const std::string& key, const std::string& value) = 0;
};

// Records "SetUserMetadata" (key, value).
class RecordingCrashReportMetadata final : public ICrashReportMetadata, public CallRecorder {
 public:
  void SetUserMetadata(const std::string& key, const std::string& value) override;

  // What a crash report would carry now.
  const std::map<std::string, std::string>& metadata() const { return metadata_; }

 private:
  std::map<std::string, std::string> metadata_;
};

}  // namespace orvo::online
