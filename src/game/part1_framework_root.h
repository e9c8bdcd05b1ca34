#pragma once
// This game's root view: the first object of the game, which builds the game's context.
#include <memory>
#include <string_view>

#include "framework/framework_root.h"

namespace orvo {

class Part1FrameworkRoot : public FrameworkRoot {
 public:
  using FrameworkRoot::FrameworkRoot;
  std::string_view TypeName() const override { return "Part1FrameworkRoot"; }

  // A Part1FrameworkContext with the default start-up mode.
  std::unique_ptr<FrameworkContext> GetFrameworkContext(FrameworkRoot& root) override;
};

}  // namespace orvo
