/*
 * Scales the volume of a video's audio track 0 from the base captured in Awake, so a base of 0.8
 * at music volume 0.5 plays at 0.4. Every step goes through the handle and does nothing when there
 * is no player.
 */
#include "audio/video_player_controller_view.h"

#include "framework/framework_events.h"
#include "framework/game_events.h"
#include "platform/engine/game_object.h"
#include "platform/engine/video_player.h"
#include "state/global_settings.h"

namespace orvo {

void VideoPlayerControllerView::Awake() {
  if (engine::VideoPlayer* player = gameObject().GetComponent<engine::VideoPlayer>()) {
    videoPlayer = engine::MakeHandle(*player);
    baseVolume = player->GetDirectAudioVolume(0);
  }
}

void VideoPlayerControllerMediator::OnRegister() {
  // Set once here because the event reports later changes only; until then the video would keep
  // its authored volume.
  UpdateVolume();
  GameEvents& events = GameEvents::current();
  subscriptions.Listen(dispatcher(), FrameworkEvents::VOLUME_CHANGE, [this] { UpdateVolume(); });
  subscriptions.Subscribe(events.GamePaused, [this] {
    if (engine::VideoPlayer* player = view().videoPlayer.Get()) player->Pause();
  });
  subscriptions.Subscribe(events.ResumeGameFromPause, [this] {
    if (engine::VideoPlayer* player = view().videoPlayer.Get()) player->Play();
  });
}

void VideoPlayerControllerMediator::UpdateVolume() {
  if (engine::VideoPlayer* player = view().videoPlayer.Get())
    player->SetDirectAudioVolume(0, view().baseVolume * GlobalSettings::Instance().MusicVolume());
}

}  // namespace orvo
