#pragma once
// The framework context of a running game: the one its root, kept across scene loads, started.
#include <stdexcept>

#include "framework/framework_context.h"
#include "framework/framework_root.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace orvo::test {

inline FrameworkContext& RunningContext(engine::Engine& engine) {
  for (FrameworkRoot* root : engine.scenes().keepAliveScene().FindComponents<FrameworkRoot>())
    if (root->context()) return *root->context();
  throw std::logic_error("no started framework root");
}

}  // namespace orvo::test
