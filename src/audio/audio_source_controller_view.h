#pragma once
// Makes a scene's own audio source (an ambient loop, a machine's hum) follow the player's volume
// settings and the game's pause: its mediator sets the source's volume to its authored volume ×
// the music or the sound-effects volume, again whenever "VOLUME_CHANGE" says the settings
// changed, pauses the source when the game pauses and plays it when the game resumes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "content/enum_names.h"

#include "platform/engine/handle.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo::audio {
class AudioSource;
}  // namespace orvo::audio

namespace orvo {

// Which volume setting a source follows.
enum class AudioSourceType : std::int32_t { SFX = 0, Music = 1 };
std::span<const content::EnumName<AudioSourceType>> AudioSourceTypeNames();
// Its name, or its number when it has none.
std::string AudioSourceTypeName(AudioSourceType type);

class AudioSourceControllerView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "AudioSourceControllerView"; }

  AudioSourceType audioType = AudioSourceType::SFX;
  // Both taken when the view wakes: the audio source of the same object and its volume then, the
  // base every later volume is worked out from.
  engine::Handle<audio::AudioSource> audioSource;
  float baseVolume = 1;

 protected:
  void Awake() override;
  bool WantsUpdate() const override { return false; }
};

class AudioSourceControllerMediator : public mediation::MediatorOf<AudioSourceControllerView> {
 public:
  // Listens to "VOLUME_CHANGE", GamePaused and ResumeGameFromPause, then sets the volume.
  void OnRegister() override;

  // The base volume × the setting the source follows; an unknown type logs the error
  // "Not supported audio type <n>." and leaves the volume alone.
  void UpdateVolume();
  // Both only for a source whose object is active and which is enabled: pause it, or play it
  // (from where it was paused, or from the start when it was not playing).
  void OnPauseGame();
  void OnResumeGame();

 private:
  audio::AudioSource* LiveSource() const;
};

}  // namespace orvo
