#pragma once
// The ids of the play-once operations that have run, in the order they first ran. The save holds
// them as the plain JSON record {"list":["<id>",…]} beside the remembered states. Loading replaces
// the contents, not the object, so whoever holds a reference keeps seeing the loaded ids; a
// story-bundle change empties them, as it empties the remembered states.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "state/game_state_element.h"
#include "state/on_story_bundle_change.h"

namespace orvo {

class RememberedIds final : public IGameStateElement {
 public:
  // Listens for story-bundle changes on the game's event hub.
  RememberedIds();
  ~RememberedIds() override;
  RememberedIds(const RememberedIds&) = delete;
  RememberedIds& operator=(const RememberedIds&) = delete;

  bool IsInitialized() const override { return initialized_; }
  void InitializeEmpty() override;
  // Malformed text is std::invalid_argument saying what was expected; the ids held before stay.
  // A record without "list" (or with a null one) loads as empty. Repeated ids count once.
  void Load(std::string_view serialized) override;
  // An uninitialized list writes an empty one.
  std::string Serialize() const override;

  bool Contains(std::string_view id) const;
  // Adds the id at the end unless it is already there. Before InitializeEmpty or Load it is
  // NotInitializedException: an id added then would be lost by the load that follows.
  void Add(std::string id);

  const std::vector<std::string>& rememberedIds() const { return ids_; }

 private:
  void Replace(std::vector<std::string> ids);

  void Clear();

  bool initialized_ = false;
  std::vector<std::string> ids_;
  std::unordered_set<std::string> lookup_;
  OnStoryBundleChange storyBundleChanged_;
};

}  // namespace orvo
