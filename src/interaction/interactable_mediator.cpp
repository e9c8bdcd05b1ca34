/*
 * Connects one interactable view to the game's events and turns them into runs of its operation
 * lists. Inject has to come before any click or enable/disable event, because it creates the
 * suspendState_ those handlers dereference. Most lists pass the CheckAndReact gate, while the
 * animator and collision enter/exit lists go straight to the list rule and a click picks a single
 * operation. The start and frame hooks carry the pre-init phase: OnStart offers onPreInit, then
 * OnFrame waits for its runs to settle and announces the finish, which InteractableParent collects
 * before onInit may run.
 */
#include "interaction/interactable_mediator.h"

#include <memory>
#include <utility>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "interaction/interactable_parent.h"
#include "interaction/invoke_event_data.h"
#include "interaction/operation_collection_extensions.h"
#include "interaction/reaction_collection.h"
#include "inventory/inventory_slot_view.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"
#include "scenes/fade_service.h"
#include "scenes/scene_controller.h"
#include "scenes/scene_type_extensions.h"
#include "services/dialog_service.h"
#include "services/popup_service.h"
#include "services/timeline_service.h"
#include "services/timer_service.h"
#include "services/translation_service.h"
#include "state/game_state_parts.h"

namespace orvo {

namespace {

// An operation whose collection has no run in progress.
bool IsIdle(const Operation* operation) {
  // A missing operation, collection or promise counts as idle, as does a promise in any state but
  // Pending, so only a run still under way holds up the pre-init.
  if (!operation) return true;
  const ReactionCollection* collection = operation->GetReactionCollection();
  return !collection || !collection->promise || collection->promise->State() != PromiseState::Pending;
}

}  // namespace

InteractableMediator::InteractableMediator() = default;

InteractableMediator::~InteractableMediator() = default;

void InteractableMediator::Inject(mediation::Injector& injector) {
  InteractableView& v = view();
  suspendState_.emplace("Interactable: " + v.gameObject().name());
  InjectInteractableServices(injector);
}

void InteractableMediator::OnRegister() {
  InteractableView& v = view();
  subscriptions.Subscribe(v.onClicked, [this] { OnClicked(); });

  GameEvents& events = GameEvents::current();
  const auto add = [this](auto& list, auto handler) { subscriptions.Subscribe(list, std::move(handler)); };
  add(events.PreInitFinished, [this](InteractableParent& parent) {
    // The event reaches the mediators under other parents as well, so the sender is compared with
    // this object's own parent; without an InteractableParent above it, onInit is not run from
    // here.
    if (view().gameObject().GetComponentInParent<InteractableParent>() == &parent) CheckAndReact(view().onInit, nullptr);
  });
  // Which condition changed, and to what, is ignored: each change sends the whole list through the
  // gate.
  add(events.ConditionChange,
      [this](const std::string&, const std::string&, bool) { CheckAndReact(view().onVariableChange, nullptr); });
  add(events.BeforeSceneClose, [this](const std::string& path, SceneType) {
    if (path == OwnScenePath()) CheckAndReact(view().onClose, nullptr);
  });
  add(events.AfterSceneClosed, [this](const std::string& path, SceneType type) {
    if (const ISceneController* scenes = view().SceneControllerView()) {
      const SceneType known = scenes->GetSceneType(path);
      // A closed scene that still counts as open is only logged; the list below is offered all the
      // same. Unknown is left out, since it names no kind of scene that could be asked about.
      if (known != SceneType::Unknown && scenes->IsOpened(known))
        log::Error("Scene `" + path + "` is still opened while starting onReturned from zoom on `" + ObjectPath() + "`");
    }
    // Goes by the type the event carries, not by the one looked up above, so closing a scene that
    // is no zoom runs nothing.
    if (SceneTypeExtensions::IsZoom(type)) {
      const OnReturnedFromZoomEventData data(path, type);
      CheckAndReact(view().onReturnedFromZoom, &data);
    }
  });
  add(events.EnableInteractables, [this](const engine::Scene& scene) {
    // Scenes are compared by address, so blocking another scene leaves this object's clicks alone.
    if (&scene == OwnScene()) suspendState_->Unblock();
  });
  add(events.DisableInteractables, [this](const engine::Scene& scene) {
    if (&scene == OwnScene()) suspendState_->Block();
  });
  // Not gated: the conditions of these operations pick the animator and state they care about.
  add(events.InventoryItemClicked, [this](InventorySlotView& slot) { OnInventoryItemClicked(slot.itemInSlot); });
  add(events.AnimatorStateEnter, [this](engine::Animator& animator, engine::AnimatorStateInfo info, int layer) {
    const OnAnimatorStateFinishTransition data(animator, info, layer);
    OperationCollectionExtensions::CheckAndReact(&view().onAnimatorStateEnter, view(), &data);
  });
  add(events.AnimatorStateEnterStartTransition,
      [this](engine::Animator& animator, engine::AnimatorStateInfo info, int layer) {
        const OnAnimatorStateEnterStartTransition data(animator, info, layer);
        OperationCollectionExtensions::CheckAndReact(&view().onAnimatorStateEnterStartTransition, view(), &data);
      });
  add(events.AnimatorStateExit, [this](engine::Animator& animator, engine::AnimatorStateInfo info, int layer) {
    const OnAnimatorStateExitEventData data(animator, info, layer);
    OperationCollectionExtensions::CheckAndReact(&view().onAnimatorStateExit, view(), &data);
  });
  add(events.CollisionListUpdate, [this](CollisionList& list, ChangeComparer change) {
    const CollisionListEventData data(change, OperationType::OnCollisionListChange, list);
    CheckAndReact(view().onCollisionListChange, &data);
  });

  InteractableView::MediatorHooks hooks;
  hooks.start = [this] { OnStart(); };
  hooks.frame = [this] { OnFrame(); };
  // Not gated either: a collision list runs whatever scene is on top.
  hooks.collisionEnter = [this] {
    const InvokeEventData data(OperationType::OnCollisionEnter);
    OperationCollectionExtensions::CheckAndReact(&view().onCollisionEnterCC, view(), &data);
  };
  hooks.collisionExit = [this] {
    const InvokeEventData data(OperationType::OnCollisionExit);
    OperationCollectionExtensions::CheckAndReact(&view().onCollisionExitCC, view(), &data);
  };
  // Installed before the started() check below, so that after a late OnStart the view's next
  // frames already reach OnFrame.
  v.SetMediatorHooks(std::move(hooks));
  // A view that was already running when the context began mediating has had its start.
  if (v.started()) OnStart();
}

// The hooks capture this mediator, so the view must drop them before the mediator dies, or its
// next frame or collision would call into a dead object.
void InteractableMediator::OnRemove() { view().SetMediatorHooks({}); }

bool InteractableMediator::CheckAndReact(const std::vector<Operation*>& list, const InvokeEventData* eventData) {
  if (list.empty()) return false;
  InteractableView& v = view();
  const std::string ownPath = OwnScenePath();
  std::string activePath;
  // Stays false without a scene controller or an active playable scene, and the list is then
  // refused. The flag is needed besides the paths: an object without a scene has an empty own
  // path, which would equal the empty activePath.
  bool anyActive = false;
  if (const ISceneController* scenes = v.SceneControllerView()) {
    try {
      activePath = scenes->GetCurrentlyActivePlayableScenePath();
      anyActive = true;
    } catch (const NoActivePlayableScenesException&) {
      // With no playable scene open, no scene is the active one.
    }
  }
  if (v.IsEnabled() && anyActive && activePath == ownPath)
    return OperationCollectionExtensions::CheckAndReact(&list, v, eventData);
  // The first operation's type stands for the whole list when deciding whether to warn.
  if (list.front() && list.front()->operationType == OperationType::OnReturnedFromZoom)
    log::Warning("Not checking nor reacting `" + OperationTypeName(list.front()->operationType) +
                 "`, because this interactable scene: " + ownPath + ", active scene " + activePath + ".");
  return false;
}

void InteractableMediator::OnStart() {
  CheckAndReact(view().onPreInit, nullptr);
  // Set only after onPreInit was offered; otherwise OnFrame could find the operations idle before
  // their runs had begun and finish the pre-init too early.
  preInitStarted_ = true;
}

void InteractableMediator::OnFrame() {
  InteractableView& v = view();
  if (!preInitStarted_) return;
  if (!v.preInitFinished) {
    // One pending run is enough to wait, and the next frame asks again. An empty list has nothing
    // pending, so it finishes on the first frame after the start.
    for (const Operation* operation : v.onPreInit)
      if (!IsIdle(operation)) return;
    // Set before the event goes out, so handlers that read the flag already see the finished
    // state.
    v.preInitFinished = true;
    // Before the notification, whose handlers may take the view away.
    v.LeaveFrameLoop();
    v.OnPreInitFinishedEvent();
    return;
  }
  // Once finished, whoever finished it, nothing is left to watch.
  v.LeaveFrameLoop();
}

void InteractableMediator::OnClicked() {
  if (!suspendState_->IsUnblocked()) return;
  InteractableView& v = view();
  // While the pause screen is open or opening, only interactables in the pause screen's own scene
  // take clicks.
  if (const ISceneController* scenes = v.SceneControllerView();
      scenes && scenes->IsOpenedOrOpening(SceneType::PauseScreen) &&
      scenes->GetSceneType(OwnScenePath()) != SceneType::PauseScreen)
    return;
  const Operation* operation = v.GetCurrentOnClickOperation(true);
  if (!operation) {
    log::Warning("Operation was null when clicked on " + ObjectPath());
    return;
  }
  engine::GameObject& object = v.gameObject();
  // Goes out before the run so that the click cache holds this object first; the start of its
  // reactions then lets the cache go. The clicked event below follows whatever CheckAndReact
  // returned.
  GameEvents::current().InteractableObjectClickInitiatedEvent(object);
  const InvokeEventData data(OperationType::OnClick);
  operation->CheckAndReact(v, &data);
  GameEvents::current().InteractableObjectClickedEvent(object);
}

void InteractableMediator::OnInventoryItemClicked(const Item* item) {
  if (!item) return;
  // Lives on the stack, so it is valid only until the call below returns.
  const InventoryItemClickedEventData data(*item);
  CheckAndReact(view().onInventoryItemClicked, &data);
}

const engine::Scene* InteractableMediator::OwnScene() const { return view().gameObject().scene(); }

std::string InteractableMediator::OwnScenePath() const {
  const engine::Scene* scene = OwnScene();
  return scene ? scene->path() : "";
}

std::string InteractableMediator::ObjectPath() const { return view().gameObject().Path(); }

}  // namespace orvo
