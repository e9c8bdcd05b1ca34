#include "interaction/interactable_parent.h"

#include <algorithm>
#include <array>

#include "framework/game_events.h"
#include "interaction/interactable_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "scenes/scene_controller.h"

namespace orvo {

InteractableParent::InteractableParent(engine::GameObject& owner) : Component(owner) {}

InteractableParent::~InteractableParent() = default;

void InteractableParent::Awake() {
  for (InteractableView* view : gameObject().GetComponentsInChildren<InteractableView>(false))
    entries_.push_back({engine::Handle<InteractableView>(view), view->preInitFinished, 0});
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    entries_[i].subscription = entries_[i].view->onPreInitFinished.Add([this, i] {
      entries_[i].preInitFinished = true;
      Evaluate();
    });
  }
  Evaluate();
}

void InteractableParent::OnDestroy() {
  for (const Entry& entry : entries_)
    if (InteractableView* view = entry.view.Get()) view->onPreInitFinished.Remove(entry.subscription);
}

void InteractableParent::Evaluate() {
  allPreInitFinished_ = std::all_of(entries_.begin(), entries_.end(), [](const Entry& entry) {
    const InteractableView* view = entry.view.Get();
    return entry.preInitFinished || !view || !view->gameObject().activeInHierarchy();
  });
}

const ISceneController* InteractableParent::Scenes() const {
  if (sceneController) return sceneController;
  return SceneController::Instance();
}

void InteractableParent::Update() {
  if (!allPreInitFinished_ || fired_) return;
  if (const ISceneController* scenes = Scenes()) {
    const engine::Scene* scene = gameObject().scene();
    const SceneType own = scene ? scenes->GetSceneType(scene->path()) : SceneType::Unknown;
    // A zoom waits only for the zooms that open over it: the kinds up to its own do not count.
    constexpr std::array<SceneType, 3> kZooms = {SceneType::Zoom, SceneType::InnerZoom, SceneType::InventoryZoom};
    const auto ownRank = std::find(kZooms.begin(), kZooms.end(), own);
    const auto firstCovering = ownRank == kZooms.end() ? kZooms.begin() : ownRank + 1;
    for (auto kind = firstCovering; kind != kZooms.end(); ++kind)
      if (scenes->IsOpenedOrOpening(*kind)) return;
  }
  fired_ = true;
  GameEvents::current().OnPreInitFinishedEvent(*this);
}

}  // namespace orvo
