#pragma once
// The built-in resources of the running game: records loaded by name from
// "Assets/Resources/<name>.asset". Process-wide like the platform facility it stands for, so that
// settings records can be found from anywhere; the game session installs its record database at
// start-up and removes it at shutdown.
#include <cstdint>
#include <string_view>

#include "content/assets.h"

namespace orvo::content {

class Resources {
 public:
  static void Install(Assets* assets);
  static Assets* installed();
  // Counts installations: a record database made at the address of one that was freed is still
  // another database, and whoever kept records of the old one must tell them apart.
  static std::uint64_t installation();
  // The record, or null when nothing is installed or there is no such resource. A resource file
  // that exists but does not load throws LoadError.
  template <class T>
  static T* Load(std::string_view name) {
    Assets* assets = installed();
    return assets ? assets->LoadResource<T>(name) : nullptr;
  }
};

}  // namespace orvo::content
