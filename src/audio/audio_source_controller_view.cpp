/*
 * Scales an audio source's volume by a player setting and passes the game's pause on to it. The
 * view captures the source and its authored volume in Awake, which has to come before the
 * mediator's first UpdateVolume: a base read later would already be scaled. Without a source the
 * handle stays empty and the mediator's steps do nothing.
 */
#include "audio/audio_source_controller_view.h"

#include "framework/framework_events.h"
#include "framework/game_events.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "state/global_settings.h"

namespace orvo {

namespace {
// Serves both ways: content is read by these names, and the error text is written with them.
constexpr content::EnumName<AudioSourceType> kAudioSourceTypeNames[] = {{"SFX", AudioSourceType::SFX},
                                                                        {"Music", AudioSourceType::Music}};
}  // namespace

std::span<const content::EnumName<AudioSourceType>> AudioSourceTypeNames() { return kAudioSourceTypeNames; }
std::string AudioSourceTypeName(AudioSourceType type) { return content::EnumText(AudioSourceTypeNames(), type); }

void AudioSourceControllerView::Awake() {
  if (audio::AudioSource* source = gameObject().GetComponent<audio::AudioSource>()) {
    audioSource = engine::MakeHandle(*source);
    baseVolume = source->volume;
  }
}

void AudioSourceControllerMediator::OnRegister() {
  GameEvents& events = GameEvents::current();
  subscriptions.Listen(dispatcher(), FrameworkEvents::VOLUME_CHANGE, [this] { UpdateVolume(); });
  subscriptions.Subscribe(events.GamePaused, [this] { OnPauseGame(); });
  subscriptions.Subscribe(events.ResumeGameFromPause, [this] { OnResumeGame(); });
  UpdateVolume();
}

void AudioSourceControllerMediator::UpdateVolume() {
  audio::AudioSource* source = view().audioSource.Get();
  if (!source) return;
  const AudioSourceControllerView& v = view();
  switch (v.audioType) {
    case AudioSourceType::SFX:
      // Worked out from the base, not the current volume, so changes don't pile up: base 0.5 at
      // setting 0.4 gives 0.2, and back at 1 gives 0.5.
      source->volume = v.baseVolume * GlobalSettings::Instance().SfxVolume();
      return;
    case AudioSourceType::Music:
      source->volume = v.baseVolume * GlobalSettings::Instance().MusicVolume();
      return;
  }
  log::Error("Not supported audio type " + AudioSourceTypeName(v.audioType) + ".");
}

// Pause and resume go through this check; UpdateVolume doesn't, so a switched-off source still has
// the right volume when it comes back.
audio::AudioSource* AudioSourceControllerMediator::LiveSource() const {
  audio::AudioSource* source = view().audioSource.Get();
  if (!source || !source->gameObject().activeInHierarchy() || !source->enabled()) return nullptr;
  return source;
}

void AudioSourceControllerMediator::OnPauseGame() {
  if (audio::AudioSource* source = LiveSource()) source->Pause();
}

void AudioSourceControllerMediator::OnResumeGame() {
  if (audio::AudioSource* source = LiveSource()) source->Play();
}

}  // namespace orvo
