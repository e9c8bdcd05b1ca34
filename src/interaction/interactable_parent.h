#pragma once
// Holds back the init operations of a scene's interactables until every one of them finished its
// pre-init operations and no zoom covers the scene: placed on a common ancestor of them, it raises
// PreInitFinished once, and the interactables below it then run their onInit lists.
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"

namespace orvo {

class InteractableView;
class ISceneController;

class InteractableParent : public engine::Component {
 public:
  explicit InteractableParent(engine::GameObject& owner);
  ~InteractableParent() override;
  std::string_view TypeName() const override { return "InteractableParent"; }

  struct Entry {
    engine::Handle<InteractableView> view;
    bool preInitFinished = false;
    engine::SubscriptionId subscription = 0;
  };

  // Null: the running scene controller.
  ISceneController* sceneController = nullptr;

  // The interactables that were active below it when it was created.
  const std::vector<Entry>& preInitFinished() const { return entries_; }
  bool allPreInitFinished() const { return allPreInitFinished_; }
  bool firedOnPreInitFinishedEvent() const { return fired_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Evaluate();
  // Null when there is no scene controller: then nothing covers the scene.
  const ISceneController* Scenes() const;

  std::vector<Entry> entries_;
  // Entries not finished yet, and the first of them; those before it have all finished.
  std::size_t pending_ = 0;
  std::size_t firstPending_ = 0;
  bool allPreInitFinished_ = false;
  bool fired_ = false;
};

}  // namespace orvo
