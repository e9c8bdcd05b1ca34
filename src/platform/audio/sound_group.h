#pragma once
// Several sounds of which one plays each time the group is played (footsteps, say). The holder of
// the sounds (a content record) says which they are; the group chooses among them.
#include <cstddef>
#include <optional>
#include <random>

#include "platform/audio/sound.h"

namespace orvo::audio {

enum class SoundOrder {
  Random,    // any sound but the one before, when there is another
  Sequence,  // one after another, round and round
};

class SoundGroup {
 public:
  virtual ~SoundGroup() = default;
  virtual std::size_t SoundCount() const = 0;
  virtual const Sound& SoundAt(std::size_t index) const = 0;

  // The sound to play now; null for a group without sounds. Random choices come from `random`, so
  // a run with the same seed chooses the same sounds.
  const Sound* Next(std::mt19937& random);

  SoundOrder order = SoundOrder::Random;

 private:
  std::optional<std::size_t> last_;
};

}  // namespace orvo::audio
