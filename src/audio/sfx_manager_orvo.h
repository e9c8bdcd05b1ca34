#pragma once
// The engine's sound-effects manager over the audio platform's main sound-effects player. It
// plays a sound record for an authored length, repeating the clip as often as that takes, with a
// fade in and a fade out, and hands every later step of the play (each repeat, the fade out, the
// stop) to a timer service under the kind of scene that was on top when it started: closing that
// scene drops what was still to come, and whatever plays at that moment plays out its clip. It
// also finds and stops the sources of a record by name, and pauses and resumes every effect.
//
// Sources are the players' children named after their clips, so a record is known by the clip
// of its first layer: stopping one stops every source of that clip, whichever record played it.
//
// Without a running audio system (no player to play on) every operation that touches the player
// does nothing, and the lookups find nothing.
#include <vector>

#include "audio/track_request.h"
#include "framework/event_types.h"

namespace orvo::audio {
class AudioSource;
class SoundEffectsPlayer;
class SoundGroup;
struct Sound;
}  // namespace orvo::audio

namespace orvo::content {
struct SFXObject;
}  // namespace orvo::content

namespace orvo {

class ITimerService;

class ISFXManagerOrvo {
 public:
  virtual ~ISFXManagerOrvo() = default;
  virtual void UnPause() = 0;
  virtual void Pause() = 0;
  // Plays the request's record once now and schedules the rest of its length on `timer` under
  // `sceneType` (see SFXManagerOrvo::Play). Callers pass 0 for `alreadyPlayedTime`.
  virtual void Play(const TrackRequest& track, ITimerService& timer, SceneType sceneType, float alreadyPlayedTime) = 0;
  // Stops every source of the record, playing or not.
  virtual void Stop(const content::SFXObject* sfx) = 0;
  virtual void StopAll() = 0;
};

class SFXManagerOrvo : public ISFXManagerOrvo {
 public:
  // A repeat of the clip starts this many seconds before the play before it ends, so that the
  // frame the timer fires in leaves no gap.
  static constexpr float MITIGATE_PLAY_DELAY_TIME = 0.05f;

  // Over the main sound-effects player of whichever audio system runs when it is asked.
  SFXManagerOrvo() = default;
  // Over one player, which must outlive the manager.
  explicit SFXManagerOrvo(audio::SoundEffectsPlayer& player) : player_(&player) {}

  // The one manager of the process, made on first use, over the main player.
  static SFXManagerOrvo& Main();

  // The player it plays on now; null when no audio system runs.
  audio::SoundEffectsPlayer* sfxManager() const;

  void UnPause() override;
  void Pause() override;
  // 1. The record's fixed pitch becomes the request's (the shared record is changed).
  // 2. One play of the record now; on a first play (`alreadyPlayedTime` 0) with `fadeIn`, its
  //    playing sources start silent and rise to the record's volume over a fifth of the length.
  // 3. When what remains fits in this play: with `fadeOut`, a fall to silence over a fifth of
  //    what remained, ending with the stop, which comes when the length is used up.
  // 4. When more remains than one clip: the next play, the clip length less
  //    MITIGATE_PLAY_DELAY_TIME from now, counting one more clip as played.
  // The timer's callbacks call back into this manager, which must outlive them. Throws
  // GameLogicException, before anything plays, for a record whose first layer has no clip (or
  // one of no length) to measure, and std::invalid_argument when nothing remains to be played.
  void Play(const TrackRequest& track, ITimerService& timer, SceneType sceneType, float alreadyPlayedTime) override;
  void Stop(const content::SFXObject* sfx) override;
  void StopAll() override;
  // One play of the record on the player.
  virtual void PlayInner(const content::SFXObject& sfx);
  // One play of a sound, or of one sound of a group, on the player at `volume` (times its own)
  // after `delay` seconds: what plays straight on the player rather than as a track of a length
  // (footsteps, a conversation's click and voice-over).
  void PlaySound(const audio::Sound& sound, float volume, float delay);
  void PlaySound(audio::SoundGroup& group, float volume, float delay);

  // The sources of the record that play now (waiting out a layer's delay counts).
  std::vector<audio::AudioSource*> GetAudioSourceFor(const content::SFXObject* sfx) const;

 private:
  // The player's sources named after the clip of the record's first layer.
  std::vector<audio::AudioSource*> SourcesOf(const content::SFXObject* sfx) const;

  audio::SoundEffectsPlayer* player_ = nullptr;
};

}  // namespace orvo
