#pragma once
// A play of seeded random clicks on a game, as a runner script: for the tests and the benchmark of
// record and replay. Half the clicks fall near `near` (an object worth hitting), the rest anywhere
// on the 1920x1080 screen; every fiftieth input opens one of `scenes` from the console instead.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/math.h"

namespace orvo::play {

inline std::string RandomClicks(std::uint32_t seed, int clicks, engine::Vector2 near,
                                const std::vector<std::string>& scenes) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> frames(0, 4);
  std::uniform_real_distribution<float> x(0, 1920), y(0, 1080), nearby(-60, 60);
  std::string script;
  for (int i = 0; i < clicks; ++i) {
    script += fmt::format("tick {}\n", frames(random));
    if (!scenes.empty() && i % 50 == 49) script += "console OpenScene " + scenes[(i / 50) % scenes.size()] + "\n";
    const bool close = i % 2 == 0;
    const float px = close ? near.x + nearby(random) : x(random);
    const float py = close ? near.y + nearby(random) : y(random);
    script += fmt::format("click {} {}\n", px, py);
  }
  return script + "wait 1\n";
}

}  // namespace orvo::play
