/*
 * Plays one music track at a time, with its editions running side by side on sources of their own
 * and only the chosen one's fader heading for 1. The edition faders sit under the track's fader,
 * so fading the track moves them together, while ChangeEdition crossfades between them. Advance
 * moves these fades on each frame and completes a stop once its fade is done.
 */
#include "platform/audio/music_player.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace orvo::audio {

MusicPlayer::MusicPlayer(AudioSystem& system) : system_(system) {}

MusicPlayer* MusicPlayer::Main() {
  AudioSystem* system = AudioSystem::Current();
  return system ? &system->music() : nullptr;
}

// The address tells whether it is the same track object, and the soundtracks are compared with the
// copy taken at Play, so an object since given other music counts as new. Changed volumes or fade
// times do not.
bool MusicPlayer::Same(const MusicTrack& track) const {
  if (!track_ || asked_ != &track || track.editions.size() != track_->editions.size()) return false;
  for (std::size_t i = 0; i < track.editions.size(); ++i)
    if (track.editions[i].soundtrack != track_->editions[i].soundtrack) return false;
  return true;
}

void MusicPlayer::Play(const MusicTrack& track) {
  // A paused track stays paused here, while one that is fading out or has ended starts over.
  if (Same(track) && !stopping_ && (isPlaying() || paused_)) return;
  StopNow();
  if (auto problem = track.Check()) log::Warning("Music track `" + track.name + "`: " + *problem);
  track_ = track;
  asked_ = &track;
  const int count = static_cast<int>(track.editions.size());
  // With 3 editions, a default of 5 becomes 2.
  edition_ = count > 0 ? std::clamp(track.defaultEdition, 0, count - 1) : 0;
  // Jumps to silence first; otherwise the fade in would begin at the value the last track left,
  // and do nothing from 1.
  trackFader_->Set(0);
  trackFader_->Set(1, track.fadeInTime);
  for (int i = 0; i < count; ++i) {
    const MusicEdition& authored = track.editions[static_cast<std::size_t>(i)];
    Edition edition{std::make_shared<Fader>(i == edition_ ? 1.0f : 0.0f, trackFader_), {}};
    if (authored.soundtrack) {
      engine::GameObject& child = gameObject().CreateChild(authored.soundtrack->name());
      AudioSource& source = child.AddComponent<AudioSource>();
      source.playOnAwake = false;
      source.clip = authored.soundtrack;
      source.volume = authored.volume;
      source.loop = track.loop;
      source.channel = AudioChannel::Music;
      source.SetOutputGain(edition.fader);
      // The editions start in the same engine frame, so the mixer first takes them up in the same
      // block.
      source.Play();
      edition.source = engine::Handle<AudioSource>(&source);
    }
    // An edition without a soundtrack still takes its place, which keeps indexes equal to the
    // track's.
    editions_.push_back(std::move(edition));
  }
}

void MusicPlayer::Stop(float fadeSeconds) {
  if (!track_) return;
  // Fades stand still while paused, so a paused track is stopped at once.
  if (!(fadeSeconds > 0) || paused_) {
    StopNow();
    return;
  }
  stopping_ = true;
  trackFader_->Set(0, fadeSeconds);
}

void MusicPlayer::StopNow() {
  for (Edition& edition : editions_)
    if (AudioSource* source = edition.source.Get()) {
      source->Stop();
      source->gameObject().Destroy();
    }
  editions_.clear();
  track_.reset();
  asked_ = nullptr;
  paused_ = false;
  stopping_ = false;
}

void MusicPlayer::Pause() {
  if (!isPlaying()) return;
  for (const Edition& edition : editions_)
    if (AudioSource* source = edition.source.Get()) source->Pause();
  paused_ = true;
}

void MusicPlayer::UnPause() {
  if (!paused_) return;
  for (const Edition& edition : editions_)
    if (AudioSource* source = edition.source.Get()) source->UnPause();
  paused_ = false;
}

void MusicPlayer::ChangeEdition(int index) {
  if (!track_) {
    log::Warning("No music track is playing; edition " + std::to_string(index) + " cannot be chosen.");
    return;
  }
  const int count = static_cast<int>(editions_.size());
  if (index < 0 || index >= count) {
    log::Warning("Music track `" + track_->name + "` has no edition " + std::to_string(index) + "; it has " +
                 std::to_string(count) + ".");
    return;
  }
  if (index == edition_) return;
  edition_ = index;
  // Retargets every edition, so a change in the middle of a crossfade also brings down the one
  // that was still rising.
  for (int i = 0; i < count; ++i)
    editions_[static_cast<std::size_t>(i)].fader->Set(i == index ? 1.0f : 0.0f, track_->editionFadeTime);
}

bool MusicPlayer::isPlaying() const {
  return std::any_of(editions_.begin(), editions_.end(), [](const Edition& e) {
    const AudioSource* source = e.source.Get();
    return source && source->isPlaying();
  });
}

float MusicPlayer::time() const {
  if (editions_.empty()) return 0;
  const Edition& chosen = editions_[static_cast<std::size_t>(edition_)];
  // The chosen edition may have no source, in which case the first edition that has one gives the
  // time.
  if (const AudioSource* source = chosen.source.Get()) return source->time();
  for (const Edition& edition : editions_)
    if (const AudioSource* source = edition.source.Get()) return source->time();
  return 0;
}

engine::GameObject& MusicPlayer::gameObject() { return system_.PlayerObject(object_, "Music Player"); }

std::vector<AudioSource*> MusicPlayer::sources() const {
  std::vector<AudioSource*> found;
  for (const Edition& edition : editions_)
    if (AudioSource* source = edition.source.Get()) found.push_back(source);
  return found;
}

void MusicPlayer::Advance(double seconds) {
  // The player's volume goes on moving during a pause; the track and edition fades wait.
  volume_->Advance(seconds);
  if (paused_) return;
  trackFader_->Advance(seconds);
  for (const Edition& edition : editions_) edition.fader->Advance(seconds);
  if (stopping_ && !trackFader_->moving()) StopNow();
}

}  // namespace orvo::audio
