#include "platform/audio/mixer.h"

#include <algorithm>
#include <stdexcept>

namespace orvo::audio {

namespace {
// How near the end of a clip (in clip frames) counts as the end, so that rounding in the rate
// conversion never adds a sample to a clip's length.
constexpr double kEndSlack = 1e-4;
}  // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate) {
  if (sampleRate <= 0) throw std::invalid_argument("a mixer's sample rate is more than 0");
}

void Mixer::AdvanceFaders(double seconds) {
  for (Fader& fader : channels_) fader.Advance(seconds);
  master_.Advance(seconds);
}

void Mixer::Add(AudioSource& source) {
  const engine::Handle<AudioSource> handle(&source);
  if (std::find(active_.begin(), active_.end(), handle) == active_.end()) active_.push_back(handle);
}

void Mixer::Mix(std::size_t frames, std::int64_t engineFrame, std::vector<float>& out) {
  out.assign(frames * 2, 0.0f);
  // A source's playing may stop others (never start them: that takes a game call), so the list is
  // walked by index and cleaned afterwards.
  for (std::size_t i = 0; i < active_.size(); ++i) {
    AudioSource* source = active_[i].Get();
    if (!source || source->state_ == AudioSource::State::Stopped) continue;
    if (source->state_ == AudioSource::State::Paused || source->startFrame_ == engineFrame) continue;
    if (!MixSource(*source, out, frames)) source->Stop();
  }
  std::erase_if(active_, [](const engine::Handle<AudioSource>& h) {
    return !h || h->state_ == AudioSource::State::Stopped;
  });
}

bool Mixer::MixSource(AudioSource& source, std::span<float> out, std::size_t frames) {
  if (!source.clip || frames == 0) return source.clip != nullptr;
  std::size_t first = 0;
  if (source.delayFrames_ > 0) {
    const auto wait = std::min<std::int64_t>(source.delayFrames_, static_cast<std::int64_t>(frames));
    source.delayFrames_ -= wait;
    first = static_cast<std::size_t>(wait);
    if (first == frames) return true;
  }

  const AudioClip& clip = *source.clip;
  const std::span<const float> samples = clip.samples();
  const auto length = static_cast<double>(clip.frames());
  const bool stereo = clip.channels() == 2;
  const double step = source.pitch > 0 ? static_cast<double>(source.pitch) * clip.sampleRate() / sampleRate_ : 0.0;

  float gain = source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f);
  if (source.outputGain_) gain *= source.outputGain_->gain();
  gain *= channels_[static_cast<int>(source.channel)].value() * master_.value();
  const float startGain = source.lastGain_ < 0 ? gain : source.lastGain_;
  source.lastGain_ = gain;
  const std::size_t count = frames - first;
  const bool silent = startGain == 0 && gain == 0;

  // Positions are the block's start plus whole steps, so rounding does not pile up over a clip.
  double base = source.position_;
  std::size_t from = 0;  // the frame of the block `base` belongs to
  for (std::size_t i = 0; i < count; ++i) {
    double position = base + static_cast<double>(i - from) * step;
    if (position >= length - kEndSlack) {
      if (!source.loop) return false;
      while (position >= length - kEndSlack) position -= length;
      base = std::max(position, 0.0);
      from = i;
      position = base;
    }
    if (silent) continue;
    const auto index = static_cast<std::size_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    const std::size_t next = index + 1 < clip.frames() ? index + 1 : (source.loop ? 0 : index);
    const float g = startGain + (gain - startGain) * static_cast<float>(i + 1) / static_cast<float>(count);
    float left, right;
    if (stereo) {
      left = samples[index * 2] + (samples[next * 2] - samples[index * 2]) * fraction;
      right = samples[index * 2 + 1] + (samples[next * 2 + 1] - samples[index * 2 + 1]) * fraction;
    } else {
      left = right = samples[index] + (samples[next] - samples[index]) * fraction;
    }
    out[(first + i) * 2] += left * g;
    out[(first + i) * 2 + 1] += right * g;
  }
  double end = base + static_cast<double>(count - from) * step;
  if (end >= length - kEndSlack) {
    if (!source.loop) return false;
    while (end >= length - kEndSlack) end -= length;
    end = std::max(end, 0.0);
  }
  source.position_ = end;
  return true;
}

}  // namespace orvo::audio
