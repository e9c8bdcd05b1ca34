#pragma once
// This game's own types under their content names.
namespace orvo::content {
class TypeRegistry;
}

namespace orvo {

// "Part1FrameworkRoot"; the puzzles ("ClockController", "LiftPanelController",
// "DistillerDisplayController", "GasBottlesFuelPointerController") with the methods their buttons
// call, and "AnimatorStateClips" with its records.
void RegisterGameTypes(content::TypeRegistry& registry);

}  // namespace orvo
