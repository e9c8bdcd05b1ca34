#pragma once
// The authored audio library: a folder of library objects, each naming a sound by what makes it
// (an action on a material, how long and how strong), with the sound record made from it. The
// authoring tools name and place them; the game only loads what they made.
#include <string>

#include "content/record.h"

namespace orvo::content {
struct SFXObject;
}  // namespace orvo::content

namespace orvo {

struct AudioLibraryObject : content::Record {
  content::SFXObject* sfxObject = nullptr;
  std::string audioObject;  // the sound file it was made from
  std::string action;
  std::string material;
  std::string length = "average";
  std::string power = "average";
};

struct AudioLibrarySettings {
  // "Assets/" + the settings' submodulePath + "/Audio Library", of GameSettings::InstanceOrThrow().
  static std::string GetAudioLibraryPath();
  // The four joined with "-".
  static std::string GetName(const std::string& action, const std::string& material, const std::string& length,
                             const std::string& power);
  // <library>/Library Objects/<name>.asset
  static std::string GetLibraryObjectPath(const std::string& action, const std::string& material,
                                          const std::string& length, const std::string& power);
  // <library>/SFX Tracks/<name>.asset
  static std::string GetSFXObjectPath(const std::string& action, const std::string& material,
                                      const std::string& length, const std::string& power);
};

}  // namespace orvo
