/*
 * Keeps one `FrameworkSettings` record behind a function-local static holder. The nullable lookup,
 * the throwing lookup and the test reset all go through that holder, so a reset affects whichever
 * lookup comes next.
 */
#include "framework/settings/framework_settings.h"

#include <string>

#include "framework/exceptions.h"
#include "framework/settings/settings_resource.h"

namespace orvo {

namespace {

detail::SettingsResource<FrameworkSettings>& Held() {
  static detail::SettingsResource<FrameworkSettings> held(FrameworkSettings::RESOURCE_NAME);
  return held;
}

}  // namespace

const FrameworkSettings* FrameworkSettings::Instance() { return Held().Get(); }

const FrameworkSettings& FrameworkSettings::InstanceOrThrow() {
  if (const FrameworkSettings* settings = Instance()) return *settings;
  throw FrameworkException("Resource `" + Held().name() + "` is missing from the built-in resources.");
}

void FrameworkSettings::ResetInstanceForTests() { Held().Reset(); }

}  // namespace orvo
