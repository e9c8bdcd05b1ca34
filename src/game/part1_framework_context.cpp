/*
 * Runs the framework's binding step, then the game's on the same context, logging before and
 * after.
 */
#include "game/part1_framework_context.h"

#include "framework/binding_tables.h"

namespace orvo {

void Part1FrameworkContext::MapBindings() {
  LogBindingStep("Part1FrameworkContext", "started");
  FrameworkContext::MapBindings();
  Tables().MapGameBindings(*this);
  LogBindingStep("Part1FrameworkContext", "finished");
}

}  // namespace orvo
