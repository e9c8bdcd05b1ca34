/*
 * Builds the asset paths under which library objects and their sound records are stored. Both
 * kinds of path end in the same GetName result, so an object and its record share a file name in
 * two sibling folders.
 */
#include "audio/audio_library.h"

#include "framework/settings/game_settings.h"

namespace orvo {

// The settings are read on each call, so paths follow the current submodulePath: "Game" gives
// "Assets/Game/Audio Library".
std::string AudioLibrarySettings::GetAudioLibraryPath() {
  return "Assets/" + GameSettings::InstanceOrThrow().submodulePath + "/Audio Library";
}

// "step", "wood", "average", "average" give "step-wood-average-average".
std::string AudioLibrarySettings::GetName(const std::string& action, const std::string& material,
                                          const std::string& length, const std::string& power) {
  return action + "-" + material + "-" + length + "-" + power;
}

std::string AudioLibrarySettings::GetLibraryObjectPath(const std::string& action, const std::string& material,
                                                       const std::string& length, const std::string& power) {
  return GetAudioLibraryPath() + "/Library Objects/" + GetName(action, material, length, power) + ".asset";
}

std::string AudioLibrarySettings::GetSFXObjectPath(const std::string& action, const std::string& material,
                                                   const std::string& length, const std::string& power) {
  return GetAudioLibraryPath() + "/SFX Tracks/" + GetName(action, material, length, power) + ".asset";
}

}  // namespace orvo
