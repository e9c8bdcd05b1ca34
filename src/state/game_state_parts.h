#pragma once
// The parts of the saved game that interactions test and change: the two variable sets that
// requirements are checked against, the ids of the play-once operations that ran, and the states
// that remembered objects store. The game state service (IGameStateService, which extends this)
// owns them for the whole run and hands out the same objects after every load; before a game was
// loaded each of them is NotLoadedException with the text below.
namespace orvo {

inline constexpr const char* kGameStateNotLoaded = "Game state service - remembered states is not loaded yet.";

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
