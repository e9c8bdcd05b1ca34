/*
 * Builds the game's context around the given root and hands its ownership to the caller.
 */
#include "game/part1_framework_root.h"

#include "game/part1_framework_context.h"

namespace orvo {

std::unique_ptr<FrameworkContext> Part1FrameworkRoot::GetFrameworkContext(FrameworkRoot& root) {
  return std::make_unique<Part1FrameworkContext>(root);
}

}  // namespace orvo
