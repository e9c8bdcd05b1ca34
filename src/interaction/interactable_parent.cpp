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
  const std::vector<InteractableView*> views = gameObject().GetComponentsInChildren<InteractableView>(false);
  entries_.reserve(views.size());
  for (InteractableView* view : views) {
    entries_.push_back({engine::Handle<InteractableView>(view), view->preInitFinished, 0});
    if (!view->preInitFinished) ++pending_;
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    entries_[i].subscription = entries_[i].view->onPreInitFinished.Add([this, i] {
      if (!entries_[i].preInitFinished) {
        entries_[i].preInitFinished = true;
        --pending_;
      }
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
  // Finished entries stay finished, so the look starts at the first one still pending and, as a
  // rule, stops there: a scene whose children finish one by one costs a step each, not a rescan.
  while (firstPending_ < entries_.size() && entries_[firstPending_].preInitFinished) ++firstPending_;
  allPreInitFinished_ =
      pending_ == 0 || std::all_of(entries_.begin() + static_cast<std::ptrdiff_t>(firstPending_), entries_.end(),
                                   [](const Entry& entry) {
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
  // The event fires once: nothing is left to do each frame.
  StopUpdates();
  GameEvents::current().OnPreInitFinishedEvent(*this);
}

}  // namespace orvo
