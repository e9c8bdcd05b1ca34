#pragma once
// Where the player last stood and in which scene: the game-state element of the player. A regular
// scene or cut-scene records itself here when it loads; the scene path is what a resumed game
// opens, and what tells the current chapter. The save holds it as the plain JSON record
// {"position":{"x":1.5,"y":-2.0},"scenePath":"Assets/…/Room.scene"}; no position at all is held as
// an empty text. Loading replaces the contents, not the object.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "state/game_state_element.h"

namespace orvo {

class PlayerPosition final : public IGameStateElement {
 public:
  struct PlayerPos {
    engine::Vector2 position;  // z is not kept
    std::string scenePath;
    friend bool operator==(const PlayerPos&, const PlayerPos&) = default;
  };

  // Set by InitializeEmpty, or when a position is held.
  bool IsInitialized() const override { return isInitialized_ || position_.has_value(); }
  // Drops the position.
  void InitializeEmpty() override;
  // Text that is not the record (bad JSON, a missing or mistyped key, a number beyond a float) is
  // std::invalid_argument saying what was expected; the position held before stays. A blank text
  // loads as no position.
  void Load(std::string_view serialized) override;
  std::string Serialize() const override;

  // Replaces the position with the path and the x and y of `pos`.
  void SavePlayerPos(std::string scenePath, engine::Vector3 pos);
  const std::optional<PlayerPos>& GetPlayerPos() const { return position_; }
  std::optional<std::string> GetCurrentScenePath() const;
  // The position came from a loaded save and no scene has recorded one since: the scene it names
  // puts the player back there when it opens.
  bool IsFromLoadedSave() const { return loaded_ && position_.has_value(); }

 private:
  bool isInitialized_ = false;
  bool loaded_ = false;
  std::optional<PlayerPos> position_;
};

}  // namespace orvo
