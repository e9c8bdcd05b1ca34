#pragma once
// A part of the game state that is saved as one string: the variables, the inventory, the
// statistics, the remembered ids and states. The game state service keeps one of each and writes
// their strings into the save profile.
#include <string>
#include <string_view>

namespace orvo {

class IGameStateElement {
 public:
  virtual ~IGameStateElement() = default;

  virtual bool IsInitialized() const = 0;
  // Start with nothing stored.
  virtual void InitializeEmpty() = 0;
  // Replace the content from a string that Serialize wrote.
  virtual void Load(std::string_view serialized) = 0;
  virtual std::string Serialize() const = 0;
};

}  // namespace orvo
