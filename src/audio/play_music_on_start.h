#pragma once
// Plays a music track on the main music player when its object starts, as a scene's own music.
// The track goes on across scene loads, as music does, until something stops it (the scene
// controller does when the game leaves the chapter); a scene that starts the track already playing
// leaves it undisturbed.
#include <string_view>

#include "platform/engine/component.h"

namespace orvo::content {
struct MusicTrack;
}  // namespace orvo::content

namespace orvo {

class PlayMusicOnStart final : public engine::Component {
 public:
  explicit PlayMusicOnStart(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "PlayMusicOnStart"; }

  const content::MusicTrack* track = nullptr;

 protected:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo
