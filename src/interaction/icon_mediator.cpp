/*
 * Turns game events into two answers for an icon: which operation a click would run now, and
 * whether the icon shows. OnRegister connects the handlers; they either go through UpdateState,
 * which looks the operation up again, tests Usable and passes the result to the view, or through
 * Revalidate, which refreshes only the operation and picture. Before OnStart has run, UpdateState
 * returns at once, so earlier contacts and suspensions are merely recorded for the first
 * evaluation to read.
 */
#include "interaction/icon_mediator.h"

#include <algorithm>
#include <utility>

#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "interaction/icon_surroundings.h"
#include "interaction/interactable_and_icons.h"
#include "interaction/interactable_view.h"
#include "interaction/operation.h"
#include "platform/engine/animator.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/mediation/injector.h"
#include "state/remember_views.h"

namespace orvo {

namespace {

// Answers yes: the game has no camera that could be busy.
class AlwaysEnabled final : public IIsEnabled {
 public:
  bool IsEnabledCheck() const override { return true; }
  engine::Event<bool>& OnEnableChanged() override { return changed_; }

 private:
  // The answer is constant, so nothing here raises this; it exists because the interface hands out
  // a reference to an event.
  engine::Event<bool> changed_;
};

}  // namespace

IconMediator::IconMediator() = default;

IconMediator::~IconMediator() = default;

// With surroundings_ null, contacts are ignored, an icon with a walk mask is never usable, and the
// camera counts as free.
void IconMediator::Inject(mediation::Injector& injector) { surroundings_ = injector.Find<IIconSurroundings>(); }

void IconMediator::OnRegister() {
  IconView& v = view();
  InteractableView* interactable = v.interactable();
  interactableView_ = engine::Handle<InteractableView>(interactable);
  const engine::GameObject& owner = interactable ? interactable->gameObject() : v.gameObject();
  // Must be filled before any handler is connected, because Usable, Suspend and Unsuspend use the
  // optional without testing it.
  suspendState_.emplace("Interactable icon: " + owner.name());
  remember_ = engine::Handle<RememberSceneObjectView>(owner.GetComponent<RememberSceneObjectView>());
  // Until the remembered state is initialized no operation is looked up, so this event makes the
  // first real lookup possible.
  if (RememberSceneObjectView* remember = remember_.Get())
    subscriptions.Subscribe(remember->onInitialized, [this] { Revalidate(); });
  if (engine::Animator* animator = v.animator.Get()) animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;

  GameEvents& events = GameEvents::current();
  const auto add = [this](auto& list, auto handler) { subscriptions.Subscribe(list, std::move(handler)); };
  add(events.ConversationStarted, [this](const std::string&) { Suspend(true); });
  add(events.ConversationFinished, [this](const std::string&) { Unsuspend(); });
  add(events.InteractableObjectClicked, [this](engine::GameObject&) { Update(); });
  add(events.InventoryItemClicked, [this](InventorySlotView&) {
    if (!view().gameObject().activeSelf()) return;
    Revalidate();
    UpdateActionType();
  });
  add(events.AllSlotsDeselected, [this] { Revalidate(); });
  add(events.EnableInteractables, [this](const engine::Scene& scene) {
    if (&scene == view().gameObject().scene()) Unsuspend();
  });
  add(events.DisableInteractables, [this](const engine::Scene& scene) {
    if (&scene == view().gameObject().scene()) Suspend(false);
  });
  add(events.ConditionChange, [this](const std::string&, const std::string&, bool) { Revalidate(); });
  add(events.CollisionListUpdate, [this](CollisionList&, ChangeComparer) { Update(); });
  add(events.AnimatorStateEnter, [this](engine::Animator&, engine::AnimatorStateInfo, int) { Update(); });
  add(events.AnimatorStateEnterStartTransition, [this](engine::Animator&, engine::AnimatorStateInfo, int) { Update(); });
  add(events.TweenOnCompleted, [this] { Update(); });
  add(events.AfterSceneOpen, [this](const std::string&, SceneType type) {
    if (type == SceneType::Regular) Revalidate();
  });
  engine::SceneManager& scenes = v.engine().scenes();
  add(scenes.sceneLoaded, [this](engine::Scene& scene, engine::LoadSceneMode) {
    // The icon's own scene does not cover itself; only other scenes suspend it.
    if (&scene == view().gameObject().scene()) return;
    loadedOver_.push_back(scene.path());
    Suspend(false);
  });
  // Unsuspends only for a scene recorded when it loaded, so each Unblock here pairs with an
  // earlier Suspend. A path loaded twice has two entries, and each unloading takes one away.
  add(scenes.sceneUnloaded, [this](const engine::Scene& scene) {
    const auto seen = std::find(loadedOver_.begin(), loadedOver_.end(), scene.path());
    if (seen == loadedOver_.end()) return;
    loadedOver_.erase(seen);
    Unsuspend();
  });

  if (interactable) {
    // These events live inside the interactable, so each undo step asks the handle first and skips
    // the removal once the interactable has been destroyed.
    const auto own = [this](auto& event, auto handler) {
      const engine::SubscriptionId id = event.Add(std::move(handler));
      ownEvents_.push_back([this, &event, id] {
        if (interactableView_) event.Remove(id);
      });
    };
    own(interactable->onClicked, [this] {
      if (suspendState_->IsUnblocked()) view().Press();
    });
    own(interactable->onIsEnabledChanged, [this] { Update(); });
    own(interactable->onCollisionEnter, [this](engine::Collider2D& other) { Contact(other.gameObject(), true); });
    own(interactable->onCollisionExit, [this](engine::Collider2D& other) { Contact(other.gameObject(), false); });
    own(interactable->onTriggerEnter, [this](engine::Collider2D& other) { Contact(other.gameObject(), true); });
    own(interactable->onTriggerExit, [this](engine::Collider2D& other) { Contact(other.gameObject(), false); });
  }

  v.SetMediatorHooks({[this] { OnStart(); }});
  // A view that was already running when the context began mediating has had its start.
  if (v.started()) OnStart();
}

// The start hook and the handlers on the interactable capture this, so they are taken back before
// the mediator goes.
void IconMediator::OnRemove() {
  view().SetMediatorHooks({});
  for (const auto& undo : ownEvents_) undo();
  ownEvents_.clear();
  isEnabled_.reset();
}

// Runs its work once, whether called by the view's Start or directly from OnRegister. A PlayerNear
// icon is not evaluated here and waits for its next event, such as a contact.
void IconMediator::OnStart() {
  if (isInitialized_) return;
  isEnabled_ = surroundings_ ? surroundings_->MainCameraIsFree([this] { Update(); }) : nullptr;
  if (!isEnabled_) isEnabled_ = std::make_unique<AlwaysEnabled>();
  // Set only after isEnabled_ is filled: UpdateState dereferences isEnabled_, and a camera
  // callback arriving earlier is turned away by this flag.
  isInitialized_ = true;
  if (view().enableWhen == EnableWhen::Always) Update();
}

// A selected item changes the kind only when there is an operation; without one the answer is
// none, whatever is selected.
std::optional<InteractionIcon> IconMediator::CurrentKind() const {
  if (!currentOnClickOperation_) return std::nullopt;
  const InteractableView* interactable = interactableView_.Get();
  const IInventoryQuery* inventory = interactable ? interactable->Inventory() : nullptr;
  if (inventory && inventory->GetSelectedItem()) return InteractionIcon::UseInventoryItemOnMe;
  return currentOnClickOperation_->ActionType();
}

void IconMediator::UpdateActionType() {
  IconView& v = view();
  if (!v.gameObject().activeInHierarchy()) return;
  if (const RememberSceneObjectView* remember = remember_.Get(); remember && !remember->WasInitialized()) return;
  v.kind = CurrentKind();
  // When the kind is none the old sprite stays, so an icon that is shrinking away keeps its
  // picture until it is gone.
  if (!v.kind || !v.valid()) return;
  const GameSettings* settings = GameSettings::Instance();
  if (settings && settings->interactableAndIcons) v.ChangeSprite(settings->interactableAndIcons->GetIconFor(*v.kind));
}

void IconMediator::ValidateCurrentOnClickCondition(bool checkDefaultOnItemUse) {
  // Cleared before the checks below, so an inactive icon, a missing interactable or an
  // uninitialized remembered state ends with no operation rather than a stale one.
  currentOnClickOperation_ = nullptr;
  UpdateActionType();
  if (!view().gameObject().activeInHierarchy()) return;
  InteractableView* interactable = interactableView_.Get();
  if (!interactable) return;
  if (const RememberSceneObjectView* remember = remember_.Get(); remember && !remember->WasInitialized()) return;
  currentOnClickOperation_ = interactable->GetCurrentOnClickOperation(checkDefaultOnItemUse);
  UpdateActionType();
}

bool IconMediator::Usable() const {
  const IconView& v = view();
  const InteractableView* interactable = interactableView_.Get();
  if (!interactable || !interactable->IsEnabled() || !suspendState_->IsUnblocked()) return false;
  if (const navigation::NavigationArea* mask = v.walkMask.Get();
      mask && !(surroundings_ && surroundings_->PlayerWalksOn(*mask)))
    return false;
  if (v.enableWhen == EnableWhen::PlayerNear && !playerInRange()) return false;
  return CurrentKind().has_value();
}

void IconMediator::UpdateState(bool skipAnimation, bool includeDefaultReactions) {
  if (!isInitialized_ || !view().valid()) return;
  // Comes before Usable, which reads the operation found here through CurrentKind.
  ValidateCurrentOnClickCondition(includeDefaultReactions);
  view().Show(Usable() && isEnabled_->IsEnabledCheck(), skipAnimation);
}

void IconMediator::Suspend(bool skipAnimation) {
  // Blocking precedes the update so that Usable already sees it, and it also takes effect before
  // the start, when UpdateState does nothing.
  suspendState_->Block();
  UpdateState(skipAnimation, true);
}

void IconMediator::Unsuspend() {
  suspendState_->Unblock();
  UpdateState(false, true);
}

void IconMediator::Contact(const engine::GameObject& other, bool began) {
  if (!surroundings_ || !surroundings_->IsPlayer(other)) return;
  // Counts contacts because the player may touch with several colliders: two entering give 2, one
  // leaving gives 1, still in range. An exit whose entry was never counted stays at 0 instead of
  // -1, which would cancel the next entry.
  playerContacts_ = std::max(0, playerContacts_ + (began ? 1 : -1));
  Update();
}

}  // namespace orvo
