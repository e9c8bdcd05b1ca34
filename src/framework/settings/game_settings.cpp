/*
 * Gives static access to the one held `GameSettings` record, through a function-local holder
 * shared by both lookups and the test reset, and answers which chapter comes first.
 */
#include "framework/settings/game_settings.h"

#include <string>

#include "framework/exceptions.h"
#include "framework/settings/settings_resource.h"

namespace orvo {

namespace {

detail::SettingsResource<GameSettings>& Held() {
  static detail::SettingsResource<GameSettings> held(GameSettings::RESOURCE_NAME);
  return held;
}

}  // namespace

const GameSettings* GameSettings::Instance() { return Held().Get(); }

const GameSettings& GameSettings::InstanceOrThrow() {
  if (const GameSettings* settings = Instance()) return *settings;
  throw FrameworkException("Resource `" + Held().name() + "` is missing from the built-in resources.");
}

void GameSettings::ResetInstanceForTests() { Held().Reset(); }

const Chapter& GameSettings::FirstChapter() const {
  // A null first entry counts as no chapter too; later entries are not checked.
  if (chapters.empty() || !chapters.front()) throw GameLogicException("`" + name() + "` lists no chapters.");
  return *chapters.front();
}

}  // namespace orvo
