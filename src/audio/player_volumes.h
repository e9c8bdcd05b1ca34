#pragma once
// The main music and sound-effects players behind the volumes of GlobalSettings: attached, they
// get each volume the settings set, with the settings' fade. They reach whichever audio system
// runs when a volume comes, and let it go by when none does.
#include <memory>

#include "state/global_settings.h"

namespace orvo {

class PlayerVolumes {
 public:
  // Attaches both players to `settings`, which hands them their volumes at once. The settings
  // hold them weakly: they hear the settings as long as this object lives.
  explicit PlayerVolumes(GlobalSettings& settings);

 private:
  std::shared_ptr<IVolumeSink> music_;
  std::shared_ptr<IVolumeSink> sfx_;
};

}  // namespace orvo
