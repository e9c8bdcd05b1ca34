/*
 * Turns clicks on the return icon into background clicks of its scene and keeps the icon's look in
 * step with what blocks it. The view stores the click point and raises onPointerClick; the
 * mediator checks its blocking state, looks up the scene's kind and raises the game event, leaving
 * the closing to whoever listens. Game events change the blocking state first and call UpdateState
 * after it, because UpdateState reads that state to choose between Show and Hide.
 */
#include "scenes/return_from_zoom_icon.h"

#include <string>

#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/ui.h"
#include "scenes/scene_controller.h"

namespace orvo {

ReturnFromZoomIconView::ReturnFromZoomIconView(engine::GameObject& owner) : View(owner) {}

void ReturnFromZoomIconView::Awake() {
  animator_ = engine::Handle<engine::Animator>(gameObject().GetComponent<engine::Animator>());
  // Settings given to the view win over the global ones; with neither, or with no override set,
  // the authored picture stays.
  const GameSettings* settings = gameSettings ? gameSettings : GameSettings::Instance();
  if (!settings || settings->overrideDefaultReturnFromIcon.empty()) return;
  const std::string& sprite = settings->overrideDefaultReturnFromIcon.path;
  // A screen icon shows it on its image, one placed in the close-up's world on its sprite.
  if (engine::Image* image = gameObject().GetComponent<engine::Image>()) image->sprite = sprite;
  if (engine::SpriteRenderer* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
}

void ReturnFromZoomIconView::Show() {
  if (engine::Animator* a = animator_.Get()) a->SetBool(showReturnIcon, true);
}

void ReturnFromZoomIconView::Hide() {
  if (engine::Animator* a = animator_.Get()) a->SetBool(showReturnIcon, false);
}

void ReturnFromZoomIconView::OnPointerClick(const engine::PointerEventData& data) {
  // Stored before the event is raised: the event carries no arguments, and the mediator reads the
  // point back while handling it.
  lastPointer_ = data.screenPosition;
  onPointerClick();
}

// Created on first use, so a click or an update that comes before the first block also finds a
// state to ask.
Blockable& ReturnFromZoomIconMediator::suspendState() {
  if (!suspendState_) suspendState_.emplace("ReturnFromZoomIconMediator");
  return *suspendState_;
}

void ReturnFromZoomIconMediator::OnRegister() {
  subscriptions.Subscribe(view().onPointerClick, [this] { ViewOnPointerClick(); });
  GameEvents& events = GameEvents::current();
  const auto blockAndUpdate = [this] {
    suspendState().Block();
    UpdateState();
  };
  const auto unblockAndUpdate = [this] {
    suspendState().Unblock();
    UpdateState();
  };
  subscriptions.Subscribe(events.ConversationStarted, [blockAndUpdate](const std::string&) { blockAndUpdate(); });
  subscriptions.Subscribe(events.ConversationFinished, [unblockAndUpdate](const std::string&) { unblockAndUpdate(); });
  subscriptions.Subscribe(events.EnableZoomExit,
                          [unblockAndUpdate](const std::optional<std::string>&) { unblockAndUpdate(); });
  subscriptions.Subscribe(events.DisableZoomExit,
                          [blockAndUpdate](const std::optional<std::string>&) { blockAndUpdate(); });
  // The interactables events name a scene and count only for the icon's own; the conversation and
  // zoom-exit events above apply whatever scene they concern.
  subscriptions.Subscribe(events.EnableInteractables, [this](const engine::Scene& scene) {
    if (InOwnScene(scene)) suspendState().Unblock();
  });
  subscriptions.Subscribe(events.DisableInteractables, [this](const engine::Scene& scene) {
    if (InOwnScene(scene)) suspendState().Block();
  });
}

void ReturnFromZoomIconMediator::ViewOnPointerClick() {
  if (!suspendState().IsUnblocked()) return;
  SceneType kind = SceneType::Unknown;
  const engine::Scene* scene = view().gameObject().scene();
  if (const SceneController* controller = SceneController::Instance(); controller && scene) {
    // The controller's map is keyed by normalized paths. The kind stays Unknown when there is no
    // controller, no scene or no entry, and the click is still reported.
    const auto known = controller->sceneTypes.find(SceneController::NormalizeScenePath(scene->path()));
    if (known != controller->sceneTypes.end()) kind = known->second;
  }
  const engine::Vector2 pointer = view().lastPointerPosition();
  GameEvents::current().OnBackgroundClickedEvent(kind, {pointer.x, pointer.y, 0});
}

void ReturnFromZoomIconMediator::UpdateState() {
  ReturnFromZoomIconView& v = view();
  if (!v.gameObject().activeInHierarchy()) return;
  if (suspendState().IsUnblocked())
    v.Show();
  else
    v.Hide();
}

// Compares the scene objects themselves, not their paths.
bool ReturnFromZoomIconMediator::InOwnScene(const engine::Scene& scene) const {
  return view().gameObject().scene() == &scene;
}

}  // namespace orvo
