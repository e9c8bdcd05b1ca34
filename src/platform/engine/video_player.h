#pragma once
// Plays a video clip on a scene object. The engine never decodes a video: a clip is what content
// says of its file (length, frame rate, audio tracks), and the player keeps the playback state the
// game drives and the windowed runner shows. A scene that holds one is a cutscene.
//
// Time moves in Update by the frame's scaled time (or unscaled, see timeUpdateMode) × the playback
// speed. A player started during a frame first moves in the next, as a sound does, so where in the
// frame the game calls Play changes nothing. Reaching the end of the clip is heard through
// `finished`: a looping player goes on from the start (the time left over carried into the next
// loop), any other one stops at the end and plays from the start when played again.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace orvo::engine {

// What the engine knows of a video without decoding it.
struct VideoClip {
  std::string path;  // content-relative; read only by the windowed runner
  double length = 0;  // seconds
  float frameRate = 30;
  int audioTrackCount = 1;

  std::int64_t frameCount() const;
};

enum class VideoTimeUpdateMode { GameTime, UnscaledGameTime };

class VideoPlayer final : public Component {
 public:
  explicit VideoPlayer(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "VideoPlayer"; }

  // The clip is not owned: content keeps its clips for the run. Setting one stops the player.
  void SetClip(const VideoClip* clip);
  // A clip found only once the object wakes (content references may resolve after the fields are
  // read); Awake takes what it returns.
  void SetClipSource(std::function<const VideoClip*()> source) { source_ = std::move(source); }
  const VideoClip* clip() const { return clip_; }

  bool playOnAwake = true;  // plays whenever it is enabled
  bool isLooping = false;
  // 0 holds the picture while the player still counts as playing; below 0 counts as 0.
  float playbackSpeed = 1;
  VideoTimeUpdateMode timeUpdateMode = VideoTimeUpdateMode::GameTime;

  // From the start when stopped or at the end, from where it stands when paused. Without a clip
  // nothing plays (logged once).
  void Play();
  void Pause();
  // Back to the start.
  void Stop();

  // True from Play until Pause, Stop or the end of a clip that does not loop.
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  // Seconds into the clip.
  double time() const { return time_; }
  // Moves within the clip (clamped to its length).
  void SetTime(double seconds);
  // The clip's length in seconds; 0 without a clip.
  double length() const { return clip_ ? clip_->length : 0; }
  // The frame shown at the current time (from 0); -1 without a clip.
  std::int64_t frame() const;
  std::int64_t frameCount() const { return clip_ ? clip_->frameCount() : 0; }

  int audioTrackCount() const { return clip_ ? clip_->audioTrackCount : 0; }
  // The volume of one audio track of the clip, 0..1; a track never set is at 1.
  float GetDirectAudioVolume(int track) const;
  void SetDirectAudioVolume(int track, float volume);

  Event<VideoPlayer&> started;   // Play began or resumed playback
  Event<VideoPlayer&> finished;  // playback reached the end of the clip

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Paused, Ended };

  const VideoClip* clip_ = nullptr;
  std::function<const VideoClip*()> source_;
  State state_ = State::Stopped;
  double time_ = 0;
  std::int64_t startFrame_ = -1;  // the engine frame Play was called in
  std::vector<float> trackVolumes_;
  bool warnedNoClip_ = false;
};

}  // namespace orvo::engine
