#pragma once
// The table of remembered object states: for each location (scene name, object name, kind) the
// state string its remember mediator wrote. A reopened scene, or a continued game, reads its
// objects' states back from here. Entries of closed scenes stay; the table is emptied only by a
// story-bundle change, a new game or a load.
//
// The save holds it as the plain JSON record of DictionaryWrapper, both lists in the table's own
// order (the order in which locations were first stored):
//
//   {"locations":[{"sceneName":"Room","gameObjectName":"Lamp1","rememberType":"SceneObject"}],
//    "rememberedComponents":["0;x;x;x"]}
//
// (one line without white space). Loading replaces the contents, not the object, so whoever holds
// a reference keeps seeing the loaded states.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "state/game_state_element.h"
#include "state/remember_location.h"
#include "state/on_story_bundle_change.h"

namespace orvo {

namespace engine {
class GameObject;
}  // namespace engine

class RememberedStates final : public IGameStateElement {
 public:
  // The saved form: entry i of rememberedComponents is the state of locations[i].
  struct DictionaryWrapper {
    std::vector<RememberLocation> locations;
    std::vector<std::string> rememberedComponents;
  };

  // Listens for story-bundle changes on the game's event hub, which empty the table.
  RememberedStates();
  ~RememberedStates() override;
  RememberedStates(const RememberedStates&) = delete;
  RememberedStates& operator=(const RememberedStates&) = delete;

  bool IsInitialized() const override { return initialized_; }
  void InitializeEmpty() override;
  // Malformed text is std::invalid_argument saying what is wrong and what was expected; the table
  // is left as it was. A record without "locations" (or with a null one) loads as empty. A
  // location stored twice keeps its first place and its last state.
  void Load(std::string_view serialized) override;
  // A table that was never initialized writes an empty one.
  std::string Serialize() const override;

  // Adds or replaces the state of the object's location. Before InitializeEmpty or Load it is
  // NotInitializedException: a state stored then would be lost by the load that follows.
  void Store(const engine::GameObject& object, RememberType type, std::string serialized);
  void Store(const RememberLocation& location, std::string serialized);
  // The state stored for the object's location; none when nothing is (or the table was never
  // initialized).
  std::optional<std::string> Retrieve(const engine::GameObject& object, RememberType rememberType) const;
  std::optional<std::string> Retrieve(const RememberLocation& location) const;

  std::size_t size() const { return states_.size(); }
  DictionaryWrapper Wrapper() const;

 private:
  void Replace(DictionaryWrapper wrapper);
  // Emptied, still initialized (or still not).
  void Clear();

  bool initialized_ = false;
  std::vector<RememberLocation> locations_;
  std::vector<std::string> states_;
  std::unordered_map<RememberLocation, std::size_t, RememberLocationHash> index_;
  OnStoryBundleChange storyBundleChanged_;
};

}  // namespace orvo
