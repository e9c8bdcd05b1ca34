#pragma once
// The parts of the saved game that interactions test and change: the two variable sets that
// requirements are checked against, and the ids of the play-once operations that ran. The game
// state service owns them for the whole run and hands out the same objects after every load.
//
// IGameStateService offers these same three once the save file is built (it then extends this
// interface); until then an interactable hands them out through it.
namespace orvo {

class RememberedIds;
class Variables;

class IGameStateParts {
 public:
  virtual ~IGameStateParts() = default;
  virtual Variables& CurrentStoryVariables() = 0;
  virtual Variables& GlobalVariables() = 0;
  virtual orvo::RememberedIds& RememberedIds() = 0;
};

}  // namespace orvo
