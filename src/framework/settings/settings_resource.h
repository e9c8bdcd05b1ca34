#pragma once
// The record a settings class keeps for its static Instance(): loaded by name from the built-in
// resources on first use, and loaded again after any new installation of the resources (the
// record database it came from may be gone, even if a new one took its address). A missing
// resource is retried on the next call.
#include <cstdint>
#include <string>
#include <string_view>

#include "content/assets.h"
#include "content/resources.h"

namespace orvo::detail {

template <class T>
class SettingsResource {
 public:
  explicit SettingsResource(std::string_view name) : name_(name) {}

  const T* Get() {
    const std::uint64_t installation = content::Resources::installation();
    if (!record_ || from_ != installation) {
      record_ = nullptr;
      from_ = installation;
      record_ = content::Resources::Load<T>(name_);
    }
    return record_;
  }
  void Reset() {
    record_ = nullptr;
    from_ = 0;
  }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  const T* record_ = nullptr;
  std::uint64_t from_ = 0;
};

}  // namespace orvo::detail
