#include "platform/audio/sound_group.h"

namespace orvo::audio {

const Sound* SoundGroup::Next(std::mt19937& random) {
  const std::size_t count = SoundCount();
  if (count == 0) return nullptr;
  std::size_t index = 0;
  if (order == SoundOrder::Sequence) {
    index = last_ && *last_ + 1 < count ? *last_ + 1 : 0;
  } else if (!last_ || *last_ >= count || count == 1) {
    index = random() % count;
  } else {
    // Drawn among the others, so the one before cannot come twice running. The modulo (not a
    // standard distribution) keeps the choice the same with every standard library.
    index = random() % (count - 1);
    if (index >= *last_) ++index;
  }
  last_ = index;
  return &SoundAt(index);
}

}  // namespace orvo::audio
