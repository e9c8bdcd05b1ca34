#pragma once
// This game's context: the framework's binding step, then the game's own bindings.
#include "framework/framework_context.h"

namespace orvo {

class Part1FrameworkContext : public FrameworkContext {
 public:
  using FrameworkContext::FrameworkContext;

 protected:
  void MapBindings() override;
};

}  // namespace orvo
