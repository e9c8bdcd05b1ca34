#pragma once
// The record a settings class keeps for its static Instance(): loaded by name from the built-in
// resources on first use, and loaded again once the record database it came from is no longer the
// installed one (its records are gone with it). A missing resource is retried on the next call.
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
    content::Assets* installed = content::Resources::installed();
    if (!record_ || from_ != installed) {
      record_ = nullptr;
      from_ = installed;
      record_ = content::Resources::Load<T>(name_);
    }
    return record_;
  }
  void Reset() {
    record_ = nullptr;
    from_ = nullptr;
  }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  const T* record_ = nullptr;
  const content::Assets* from_ = nullptr;
};

}  // namespace orvo::detail
