#pragma once
// Stand-ins for what operations and reactions reach through their interactable, and a stage that
// sets them up the way a running game has them: a scene "Room" holding Level/Room/Lamp with an
// interactable view on Lamp, the saved game's variables and remembered ids, a timer service on a
// clock the test moves, the active playable scene and the inventory.
//
// Catalogue of the stage's variables:  global [metGuard=false]  hall [doorOpen=false, lampOn=true]
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/event_types.h"
#include "framework/game_events.h"
#include "interaction/interactable.h"
#include "interaction/operation.h"
#include "interaction/reaction.h"
#include "inventory/item.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/promise/promise.h"
#include "scenes/scene_controller.h"
#include "services/timer_service.h"
#include "state/game_state_parts.h"
#include "state/remembered_ids.h"
#include "state/remembered_states.h"
#include "state/variable_catalogue.h"
#include "state/variables.h"
#include "support/game_state_parts_double.h"

namespace orvo::test {

// Both scopes over the one catalogue.
class GameStateDouble final : public GameStatePartsDouble {
 public:
  explicit GameStateDouble(const AllLevelsVariables& catalogue) : GameStatePartsDouble(&catalogue, &catalogue) {}
};

class InventoryDouble final : public IInventoryQuery {
 public:
  const Item* GetSelectedItem() const override { return selected; }
  bool ContainsItem(std::string_view itemId) const override {
    return std::find(held.begin(), held.end(), itemId) != held.end();
  }

  const Item* selected = nullptr;
  std::vector<std::string> held;
};

// The scene controller with nothing open and nothing recorded; a double overrides what its test
// sets.
class SceneControllerDouble : public ISceneController {
 public:
  SceneType GetCurrentlyActivePlayableSceneType() const override { return SceneType::Unknown; }
  std::string GetCurrentlyActivePlayableScenePath() const override { return ""; }
  bool IsAnyZoomOpen() const override { return false; }
  std::optional<std::string> GetCurrentRegularScenePath() const override { return std::nullopt; }
  SceneType GetSceneType(const std::string&) const override { return SceneType::Unknown; }
  bool IsOpening(SceneType) const override { return false; }
  bool IsOpened(SceneType) const override { return false; }
  bool IsOpenedOrOpening(SceneType) const override { return false; }
  std::optional<std::string> GetLastZoomScenePath() const override { return std::nullopt; }
};

// Only the playable scene on top, as reactions ask for it.
class ActiveSceneDouble final : public SceneControllerDouble {
 public:
  SceneType GetCurrentlyActivePlayableSceneType() const override { return type; }
  std::string GetCurrentlyActivePlayableScenePath() const override { return path; }

  SceneType type = SceneType::Regular;
  std::string path = "Assets/Game/Scenes/Room.scene";
};

// The services every interactable double hands out.
struct Services {
  IGameStateParts* gameState = nullptr;
  ITimerService* timer = nullptr;
  ISceneController* scenes = nullptr;
  IInventoryQuery* inventory = nullptr;
  IFadeService* fade = nullptr;
};

// An interactable view: a component on its scene object.
class InteractableDouble final : public engine::Component, public IInteractable {
 public:
  explicit InteractableDouble(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "InteractableDouble"; }

  IGameStateParts* GameState() const override { return services.gameState; }
  ITimerService* TimerService() const override { return services.timer; }
  std::string MessageBoardText() const override { return messageBoardText; }
  engine::GameObject* SceneObject() const override { return &gameObject(); }
  ISceneController* SceneControllerView() const override { return services.scenes; }
  std::string SceneObjectName() const override { return gameObject().name(); }
  std::string SceneName() const override { return gameObject().scene() ? gameObject().scene()->name() : ""; }
  bool IsSceneOpened() const override { return sceneOpened; }
  IInventoryQuery* Inventory() const override { return services.inventory; }
  IFadeService* FadeService() const override { return services.fade; }
  const engine::Component* AsSceneComponent() const override { return this; }

  Services services;
  std::string messageBoardText;
  bool sceneOpened = true;
  // Read from content by the tests that load scenes.
  std::vector<Operation*> onClick;

 protected:
  bool WantsUpdate() const override { return false; }
};

// An interactable that is no scene component (tools and benchmarks make such).
class PlainInteractable final : public IInteractable {
 public:
  IGameStateParts* GameState() const override { return services.gameState; }
  ITimerService* TimerService() const override { return services.timer; }
  std::string MessageBoardText() const override { return ""; }
  engine::GameObject* SceneObject() const override { return sceneObject; }
  ISceneController* SceneControllerView() const override { return services.scenes; }
  std::string SceneObjectName() const override { return sceneObject ? sceneObject->name() : ""; }
  std::string SceneName() const override {
    return sceneObject && sceneObject->scene() ? sceneObject->scene()->name() : "";
  }
  bool IsSceneOpened() const override { return true; }
  IInventoryQuery* Inventory() const override { return services.inventory; }
  const engine::Component* AsSceneComponent() const override { return nullptr; }

  Services services;
  engine::GameObject* sceneObject = nullptr;
};

// A reaction that writes what happens to it into a journal the test reads.
class JournalReaction final : public AReaction {
 public:
  JournalReaction(std::vector<std::string>& journal, std::string label, bool okInZoom = true, float duration = 0)
      : journal_(journal), label_(std::move(label)), okInZoom_(okInZoom), duration_(duration) {
    ForceInitialize([] { return true; }, &GameEvents::current());
  }

  bool IsOkWhenWillNotFinishInAZoom() const override { return okInZoom_; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override {
    journal_.push_back("react " + label_);
    if (own) return *own;
    return FinishReaction(&interactable, collectionDescription, duration_,
                          [this] { journal_.push_back("finished " + label_); });
  }
  void Revert(IInteractable& interactable) override {
    journal_.push_back("revert " + label_);
    AReaction::Revert(interactable);
  }

  // Set: the reaction returns this promise instead of finishing through the base.
  std::optional<Promise<void>> own;

 private:
  std::vector<std::string>& journal_;
  std::string label_;
  bool okInZoom_;
  float duration_;
};

// Writes the events that frame a run into the same journal.
class EventJournal {
 public:
  explicit EventJournal(std::vector<std::string>& journal) : journal_(journal) {
    GameEvents& events = GameEvents::current();
    used_ = events.ItemUsedOnInteractableIcon.Add([this](const std::string& item, const std::string& on) {
      journal_.push_back("item used " + item + " on " + on);
    });
    initiated_ = events.ReactionCollectionReactInitiated.Add([this](IInteractable& interactable) {
      journal_.push_back("initiated " + interactable.SceneObjectName());
    });
    finished_ = events.ReactionCollectionReactFinished.Add([this](IInteractable& interactable) {
      journal_.push_back("finished run " + interactable.SceneObjectName());
    });
  }
  ~EventJournal() {
    GameEvents& events = GameEvents::current();
    events.ItemUsedOnInteractableIcon.Remove(used_);
    events.ReactionCollectionReactInitiated.Remove(initiated_);
    events.ReactionCollectionReactFinished.Remove(finished_);
  }
  EventJournal(const EventJournal&) = delete;
  EventJournal& operator=(const EventJournal&) = delete;

 private:
  std::vector<std::string>& journal_;
  HandlerId used_, initiated_, finished_;
};

// The stage's catalogue, filled when it is made.
struct StageCatalogue : AllLevelsVariables {
  StageCatalogue() {
    Category hall("hall");
    hall.conditions = {Variable("doorOpen", false), Variable("lampOn", true)};
    globalCategory = Category("global");
    globalCategory.conditions = {Variable("metGuard", false)};
    globalCategory.childCategories = {hall};
  }
};

struct Stage {
  Stage() {
    lamp.services = {&state, &timer, &scenes, &inventory};
  }

  // Moves the game clock and runs what is due, with the given scene kinds open.
  void AdvanceTo(float time, std::vector<SceneType> open = {SceneType::Regular}) {
    clock = time;
    timer.Update(open);
  }

  StageCatalogue catalogue;
  GameStateDouble state{catalogue};
  InventoryDouble inventory;
  ActiveSceneDouble scenes;
  float clock = 0;
  TimerService timer{[this] { return clock; }};
  engine::Engine engine;
  engine::Scene& scene = engine.scenes().CreateScene("Room");
  engine::GameObject& level = scene.CreateObject("Level");
  engine::GameObject& room = level.CreateChild("Room");
  InteractableDouble& lamp = room.CreateChild("Lamp").AddComponent<InteractableDouble>();
  std::vector<std::string> journal;
};

}  // namespace orvo::test
