#pragma once
// Developer-console commands for authors at work on a game's sound:
//
//   PlayingSounds                          logs every source that plays or is paused now, in
//                                          every loaded scene and the one kept across loads
//   PlaySound RECORD [SECONDS] [fadeIn] [fadeOut]
//                                          plays a sound record (its content path) through the
//                                          sound-effects manager as a track reaction would: for
//                                          SECONDS in all (one play of its clip without), on the
//                                          kind of scene on top
//   StopSound RECORD                       stops the record's sources, by name
//   SetVolume Music|Sfx VOLUME             sets a volume of the player's settings as the settings
//                                          screen does, then dispatches "VOLUME_CHANGE"
//
// The commands are registered while the object lives.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/event_types.h"

namespace orvo::engine {
class Engine;
}  // namespace orvo::engine

namespace orvo::mediation {
class Dispatcher;
}  // namespace orvo::mediation

namespace orvo {

class ITimerService;
class SFXManagerOrvo;

class AudioConsoleCommands {
 public:
  // The kind of the playable scene on top, none when no playable scene is open.
  using PlayableScene = std::function<std::optional<SceneType>()>;

  // All of them must outlive the object.
  AudioConsoleCommands(engine::Engine& engine, mediation::Dispatcher& dispatcher, ITimerService& timer,
                       PlayableScene playableScene, SFXManagerOrvo& manager);
  ~AudioConsoleCommands();
  AudioConsoleCommands(const AudioConsoleCommands&) = delete;
  AudioConsoleCommands& operator=(const AudioConsoleCommands&) = delete;

  // What PlayingSounds logs, line by line.
  std::vector<std::string> PlayingSounds() const;

 private:
  void PlaySound(const std::vector<std::string>& args);
  void StopSound(const std::vector<std::string>& args);
  void SetVolume(const std::vector<std::string>& args);

  engine::Engine& engine_;
  mediation::Dispatcher& dispatcher_;
  ITimerService& timer_;
  PlayableScene playableScene_;
  SFXManagerOrvo& manager_;
};

}  // namespace orvo
