#pragma once
// Loads a scene file and runs the one frame that builds it, for tests that need the scene now.
#include <stdexcept>
#include <string>

#include "platform/engine/engine.h"

namespace orvo::test {

// Throws std::runtime_error with the load's error when the scene does not load.
inline engine::Scene& LoadSceneNow(engine::Engine& engine, const std::string& path, float frame) {
  const auto operation = engine.scenes().LoadSceneAsync(path);
  engine.Tick(frame);
  if (!operation->succeeded()) throw std::runtime_error(operation->error());
  return *operation->scene().Get();
}

}  // namespace orvo::test
