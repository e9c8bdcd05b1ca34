#pragma once
// The output a source is heard through. Each has its own volume under the master volume (see
// Mixer), so the player's music, effects and voice settings can be applied where sound is mixed.
namespace orvo::audio {

enum class AudioChannel { SoundEffects, Music, Voice };

inline constexpr int kAudioChannelCount = 3;

}  // namespace orvo::audio
