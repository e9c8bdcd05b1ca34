/*
 * Plays a record for a requested length as a chain of timed steps. Play checks the request, starts
 * the clip once and books the fade-out, the stop or the next repeat on the timer; a repeat is
 * another call of Play with a larger alreadyPlayedTime. The steps share one constant TrackPlay but
 * look their sources up by clip name when they run, so no source pointer is held between frames.
 */
#include "audio/sfx_manager_orvo.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "audio/sfx_object_extensions.h"
#include "audio/volume_change.h"
#include "content/audio_records.h"
#include "framework/exceptions.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_effects_player.h"
#include "platform/engine/game_object.h"
#include "services/timer_service.h"

namespace orvo {

namespace {

// What one call of Play hands on to the steps it schedules.
struct TrackPlay {
  SFXManagerOrvo* manager;
  TrackRequest track;
  // Not owned: it must still exist when a repeat runs, because that step books its followers on
  // it.
  ITimerService* timer;
  SceneType sceneType;
  float alreadyPlayedTime;
  float audioClipLength;
  float volumeUpDownTime;
};

// The change is signed and relative to the current volume: a rise from silence passes the target,
// a fall to silence passes minus the volume.
void Ramp(audio::AudioSource& source, float seconds, float change) {
  source.gameObject().AddComponent<VolumeChange>().Initialize(seconds, change);
}

}  // namespace

SFXManagerOrvo& SFXManagerOrvo::Main() {
  static SFXManagerOrvo main;
  return main;
}

audio::SoundEffectsPlayer* SFXManagerOrvo::sfxManager() const {
  return player_ ? player_ : audio::SoundEffectsPlayer::Main();
}

void SFXManagerOrvo::UnPause() {
  if (audio::SoundEffectsPlayer* player = sfxManager()) player->UnPause();
}

void SFXManagerOrvo::Pause() {
  if (audio::SoundEffectsPlayer* player = sfxManager()) player->Pause();
}

void SFXManagerOrvo::Play(const TrackRequest& track, ITimerService& timer, SceneType sceneType,
                          float alreadyPlayedTime) {
  content::SFXObject* record = track.track;
  const std::optional<float> clipLength = SFXObjectExtensions::Length(record);
  // A clip of no length would repeat without end; neither can be played.
  if (!clipLength || !(*clipLength > 0))
    throw GameLogicException("Sound `" + (record ? record->name() : std::string("null")) +
                             "` cannot be played: its first layer has no sound to measure.");
  // Length() has a value here: either the request's own length is above 0 or it is the clip length
  // just checked.
  const float remaining = *track.Length() - alreadyPlayedTime;
  // Written as a negation so that a NaN is refused too.
  if (!(remaining > 0))
    throw std::invalid_argument("Sound `" + record->name() + "` was played for " + std::to_string(alreadyPlayedTime) +
                                " s of its " + std::to_string(*track.Length()) + " s already.");

  // Has to precede PlayInner, which hands this same sound to the player.
  record->sound.pitch = track.pitch;
  const float targetVolume = record->sound.volume;
  auto play = std::make_shared<const TrackPlay>(
      TrackPlay{this, track, &timer, sceneType, alreadyPlayedTime, *clipLength, remaining / 5});

  PlayInner(*record);

  // Comes after PlayInner because the sources to silence are found among those already playing.
  // Repeats arrive with a time above 0 and so start at full volume.
  if (track.fadeIn && alreadyPlayedTime == 0)
    for (audio::AudioSource* source : GetAudioSourceFor(record)) {
      source->volume = 0;
      Ramp(*source, play->volumeUpDownTime, targetVolume);
    }

  auto schedule = [&](float delay, std::function<void()> step) {
    timer.AddOnce(delay, TimerContext::CurrentScene, sceneType, TimerAction(std::move(step)));
  };
  if (remaining <= alreadyPlayedTime + play->audioClipLength) {
    // With a 10 s clip and a length of 6 s, the ramp is 6 / 5 = 1.2 s: the fall starts at 4.8 s
    // and reaches silence at the stop, at 6 s.
    if (track.fadeOut)
      schedule(remaining - play->volumeUpDownTime, [play] {
        for (audio::AudioSource* source : play->manager->GetAudioSourceFor(play->track.track))
          Ramp(*source, play->volumeUpDownTime, -source->volume);
      });
    schedule(remaining, [play] { play->manager->Stop(play->track.track); });
  }
  // For a length of 10 s and a 4 s clip, the repeats are called with 4 and then 8 s played; the
  // last has 2 s left and books no other. This test also guarantees that the next call finds time
  // remaining and doesn't throw.
  if (remaining > play->audioClipLength) {
    // A clip shorter than the head start repeats as it ends.
    const float early = play->audioClipLength - MITIGATE_PLAY_DELAY_TIME;
    schedule(early > 0 ? early : play->audioClipLength, [play] {
      play->manager->Play(play->track, *play->timer, play->sceneType, play->alreadyPlayedTime + play->audioClipLength);
    });
  }
}

void SFXManagerOrvo::PlayInner(const content::SFXObject& sfx) {
  if (audio::SoundEffectsPlayer* player = sfxManager()) player->Play(sfx.sound);
}

void SFXManagerOrvo::PlaySound(const audio::Sound& sound, float volume, float delay) {
  if (audio::SoundEffectsPlayer* player = sfxManager()) player->Play(sound, volume, delay);
}

void SFXManagerOrvo::PlaySound(audio::SoundGroup& group, float volume, float delay) {
  if (audio::SoundEffectsPlayer* player = sfxManager()) player->Play(group, volume, delay);
}

void SFXManagerOrvo::Stop(const content::SFXObject* sfx) {
  for (audio::AudioSource* source : SourcesOf(sfx)) source->Stop();
}

void SFXManagerOrvo::StopAll() {
  if (audio::SoundEffectsPlayer* player = sfxManager()) player->StopAll();
}

std::vector<audio::AudioSource*> SFXManagerOrvo::GetAudioSourceFor(const content::SFXObject* sfx) const {
  std::vector<audio::AudioSource*> playing;
  for (audio::AudioSource* source : SourcesOf(sfx))
    if (source->isPlaying()) playing.push_back(source);
  return playing;
}

// A missing player, record, layer or clip gives an empty list, so callers can loop over the result
// without checks.
std::vector<audio::AudioSource*> SFXManagerOrvo::SourcesOf(const content::SFXObject* sfx) const {
  audio::SoundEffectsPlayer* player = sfxManager();
  if (!player || !sfx || sfx->sound.layers.empty() || !sfx->sound.layers.front().clip) return {};
  const std::string& clip = sfx->sound.layers.front().clip->name();
  std::vector<audio::AudioSource*> found;
  for (audio::AudioSource* source : player->sources())
    if (source->gameObject().name() == clip) found.push_back(source);
  return found;
}

}  // namespace orvo
