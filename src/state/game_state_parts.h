#pragma once
// The parts of the saved game that interactions test and change: the two variable sets that
// requirements are checked against, the ids of the play-once operations that ran, and the states
// that remembered objects store. The game state service owns them for the whole run and hands out
// the same objects after every load.
//
// IGameStateService offers these same parts once the save file is built (it then extends this
// interface); until then the remember mediators and the interactables get them through it.
namespace orvo {

class RememberedIds;
class RememberedStates;
class Variables;

class IGameStateParts {
 public:
  virtual ~IGameStateParts() {
    if (instance_ == this) instance_ = nullptr;
  }
  IGameStateParts(const IGameStateParts&) = delete;
  IGameStateParts& operator=(const IGameStateParts&) = delete;

  virtual Variables& CurrentStoryVariables() = 0;
  virtual Variables& GlobalVariables() = 0;
  virtual orvo::RememberedIds& RememberedIds() = 0;
  virtual orvo::RememberedStates& RememberedStates() = 0;

  // The most recently made game state still alive, or null: what objects outside the injection
  // (a scene's snapshot) reach it through.
  static IGameStateParts* Instance() { return instance_; }

 protected:
  IGameStateParts() { instance_ = this; }

 private:
  static inline IGameStateParts* instance_ = nullptr;
};

}  // namespace orvo
