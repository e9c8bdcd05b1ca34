#pragma once
// The game state service: owner of everything a save holds. Only the operations that the parts of
// the game built so far call are declared; the service itself comes with the save file.
namespace orvo {

class GameSettings;

class IGameStateService {
 public:
  virtual ~IGameStateService() = default;
  // The settings record the state reads its chapters and story bundles from.
  virtual void SetGameSettings(const GameSettings& settings) = 0;
  // A save file exists.
  virtual bool IsAnyGameSaved() = 0;
};

}  // namespace orvo
