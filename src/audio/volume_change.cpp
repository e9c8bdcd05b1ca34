/*
 * Moves a source's volume frame by frame, in proportion to the frame time, and removes the
 * component once the time is used up or the source is neither playing nor paused.
 */
#include "audio/volume_change.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace orvo {

void VolumeChange::Initialize(float seconds, float change) {
  deltaTime = seconds;
  deltaVolume = change;
  timePassed = 0;
}

void VolumeChange::Awake() {
  if (audio::AudioSource* source = gameObject().GetComponent<audio::AudioSource>()) audioSource = engine::MakeHandle(*source);
}

void VolumeChange::Update() {
  audio::AudioSource* source = audioSource.Get();
  if (!source) return;
  if (!source->isPlaying() && !source->isPaused()) {
    Destroy();
    return;
  }
  const float left = deltaTime - timePassed;
  const float step = std::min(engine().time().deltaTime, std::max(left, 0.0f));
  // With -1 over 2 s, 1.9 s passed and a 0.25 s frame, `left` is 0.1, so the last step adds -0.05.
  if (step >= left) {
    source->volume += deltaTime > 0 ? deltaVolume * left / deltaTime : deltaVolume;
    timePassed = deltaTime;
    Destroy();
    return;
  }
  source->volume += step * deltaVolume / deltaTime;
  timePassed += step;
}

}  // namespace orvo
