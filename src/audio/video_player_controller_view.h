#pragma once
// Makes a scene's video player follow the music volume and the game's pause: its mediator sets the
// volume of the video's first audio track to its authored volume × the music volume, again
// whenever "VOLUME_CHANGE" says the settings changed, pauses the video when the game pauses and
// plays it when the game resumes.
#include <string_view>

#include "platform/engine/handle.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo::engine {
class VideoPlayer;
}  // namespace orvo::engine

namespace orvo {

class VideoPlayerControllerView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "VideoPlayerControllerView"; }

  // Both taken when the view wakes: the video player of the same object and the volume of its
  // audio track 0 then.
  engine::Handle<engine::VideoPlayer> videoPlayer;
  float baseVolume = 1;

 protected:
  void Awake() override;
  bool WantsUpdate() const override { return false; }
};

class VideoPlayerControllerMediator : public mediation::MediatorOf<VideoPlayerControllerView> {
 public:
  // Sets the volume, then listens to "VOLUME_CHANGE", GamePaused and ResumeGameFromPause.
  void OnRegister() override;
  void UpdateVolume();
};

}  // namespace orvo
