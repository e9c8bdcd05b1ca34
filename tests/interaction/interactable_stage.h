#pragma once
// A stage for interactable tests: three scenes loaded from files (so each has its path), a
// context that gives every InteractableView its mediator, and doubles for the scene controller,
// the saved game, the inventory and the timer.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/assets.h"
#include "content/engine_types.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "interactable_double.h"
#include "interaction/collision_list.h"
#include "interaction/condition.h"
#include "interaction/condition_collection.h"
#include "interaction/interactable_mediator.h"
#include "interaction/interactable_parent.h"
#include "interaction/interactable_types.h"
#include "interaction/interactable_view.h"
#include "interaction/invoke_event_data.h"
#include "interaction/operation.h"
#include "interaction/operation_types.h"
#include "interaction/reaction_collection.h"
#include "inventory/inventory_slot_view.h"
#include "inventory/item.h"
#include "platform/engine/animator.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/engine.h"
#include "platform/engine/rigidbody2d.h"
#include "platform/engine/scene_manager.h"
#include "platform/log/log.h"
#include "platform/mediation/context.h"
#include "scenes/scene_controller.h"
#include "state/requirement.h"
#include "state/variable_catalogue.h"
#include "state/variables.h"
#include "support/context_root.h"
#include "support/load_scene.h"
#include "support/temp_folder.h"

namespace orvo::interaction_test {
// Private to each test file that includes it.
namespace {

inline constexpr const char* kRoom = "Assets/Game/Scenes/Room.scene";
inline constexpr const char* kZoom = "Assets/Game/Scenes/Zoom.scene";
inline constexpr const char* kPause = "Assets/Game/Scenes/Pause.scene";

// The scene controller as the test sets it: which scene is the active playable one, which kinds
// are open or opening, and the kind of each path.
class ScenesDouble final : public test::SceneControllerDouble {
 public:
  SceneType GetCurrentlyActivePlayableSceneType() const override { return GetSceneType(active); }
  std::string GetCurrentlyActivePlayableScenePath() const override {
    if (active.empty()) throw NoActivePlayableScenesException("none");
    return active;
  }
  bool IsAnyZoomOpen() const override {
    return opened.contains(SceneType::Zoom) || opened.contains(SceneType::InnerZoom) ||
           opened.contains(SceneType::InventoryZoom);
  }
  SceneType GetSceneType(const std::string& path) const override {
    const auto found = kinds.find(path);
    return found == kinds.end() ? SceneType::Unknown : found->second;
  }
  std::optional<std::string> GetCurrentRegularScenePath() const override {
    if (!opened.contains(SceneType::Regular)) return std::nullopt;
    return kRoom;
  }
  bool IsOpening(SceneType type) const override { return opening.contains(type); }
  bool IsOpened(SceneType type) const override { return opened.contains(type); }
  bool IsOpenedOrOpening(SceneType type) const override { return opened.contains(type) || opening.contains(type); }

  std::string active = kRoom;
  std::set<SceneType> opened = {SceneType::Regular};
  std::set<SceneType> opening;
  std::map<std::string, SceneType> kinds = {
      {kRoom, SceneType::Regular}, {kZoom, SceneType::Zoom}, {kPause, SceneType::PauseScreen}};
};

// Holds only while nothing is selected: an object usable by hand, not with an item.
class NothingSelectedCondition final : public ACondition {
 public:
  bool IsFulfilled(IInteractable&, const Item* selectedItem, const InvokeEventData*) override {
    return selectedItem == nullptr;
  }
};

class NeverCondition final : public ACondition {
 public:
  bool IsFulfilled(IInteractable&, const Item*, const InvokeEventData*) override { return false; }
};

// An authored operation with a reaction collection of one journalling reaction.
struct AuthoredOperation {
  AuthoredOperation(std::vector<std::string>& journal, const std::string& label, OperationType type,
                    float duration = 0)
      : reaction(journal, label, true, duration) {
    collection.reactions = {&reaction};
    operation.reactionCollection = &collection;
    operation.operationType = type;
    operation.description = label;
  }
  test::JournalReaction reaction;
  ReactionCollection collection;
  Operation operation;
};

// Three scenes from files, so that each has its path, and a context that mediates every view.
struct Stage {
  Stage() : assets(Folder(folder), registry), engine(engine::EngineOptions{folder.path(), {}}), loader(engine, assets) {
    content::RegisterEngineTypes(registry);
    RegisterOperationTypes(registry);
    RegisterInteractableTypes(registry);
    engine.scenes().SetBuilder(&loader);
    root = &test::StartContext(engine, [](mediation::Context& context) {
      context.mediationBinder().Bind<InteractableView, InteractableMediator>();
    });
    room = &Load(kRoom);
    zoom = &Load(kZoom);
    pause = &Load(kPause);
    settings.defaultOperationOnItemUse = &useDefault;
    settings.defaultOperationOnItemUseZoom = &useDefaultInZoom;
    useDefault.description = "default use";
    useDefaultInZoom.description = "default use in zoom";
  }

  // global > hall [doorOpen=false]
  struct Catalogue : AllLevelsVariables {
    Catalogue() {
      Category hall("hall");
      hall.conditions = {Variable("doorOpen", false)};
      globalCategory = Category("global");
      globalCategory.childCategories = {hall};
    }
  };
  static std::filesystem::path Folder(const test::TempFolder& folder) {
    const char* scene = R"({"objects": [{"name": "Level", "children": [
        {"name": "Lamp"}, {"name": "Door"}, {"name": "Shelf", "active": false}]}]})";
    for (const char* path : {kRoom, kZoom, kPause}) folder.Write(path, scene);
    return folder.path();
  }
  engine::Scene& Load(const std::string& path) {
    return test::LoadSceneNow(engine, path, kFrame);
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
  }
  // An interactable view on an object of a scene, wired to the stage's doubles.
  InteractableView& View(engine::Scene& scene, const std::string& path) {
    InteractableView& view = scene.Find(path)->AddComponent<InteractableView>();
    view.sceneController = &scenes;
    view.gameState = &state;
    view.inventory = &inventory;
    view.timerService = &timer;
    view.gameSettings = &settings;
    return view;
  }

  static constexpr float kFrame = 1.0f / 60;
  test::TempFolder folder{"orvo-interactable"};
  content::TypeRegistry registry;
  content::Assets assets;
  engine::Engine engine;
  content::SceneLoader loader;
  test::ContextRoot* root = nullptr;
  engine::Scene* room = nullptr;
  engine::Scene* zoom = nullptr;
  engine::Scene* pause = nullptr;

  Catalogue catalogue;
  test::GameStateDouble state{catalogue};
  test::InventoryDouble inventory;
  ScenesDouble scenes;
  float clock = 0;
  TimerService timer{[this] { return clock; }};
  GameSettings settings;
  Operation useDefault;
  Operation useDefaultInZoom;
  std::vector<std::string> journal;
};


// The events of a click, in the journal beside the reactions.
struct ClickJournal {
  explicit ClickJournal(std::vector<std::string>& journal) : journal(journal) {
    GameEvents& events = GameEvents::current();
    initiated = events.InteractableObjectClickInitiated.Add(
        [this](engine::GameObject& o) { this->journal.push_back("click initiated " + o.name()); });
    clicked = events.InteractableObjectClicked.Add(
        [this](engine::GameObject& o) { this->journal.push_back("clicked " + o.name()); });
  }
  ~ClickJournal() {
    GameEvents::current().InteractableObjectClickInitiated.Remove(initiated);
    GameEvents::current().InteractableObjectClicked.Remove(clicked);
  }
  ClickJournal(const ClickJournal&) = delete;
  ClickJournal& operator=(const ClickJournal&) = delete;
  std::vector<std::string>& journal;
  HandlerId initiated, clicked;
};

using Journal = std::vector<std::string>;

// The journal without the reactions' own "finished" lines: what ran, and the click events.
inline Journal Ran(const Journal& journal) {
  Journal ran;
  for (const std::string& line : journal)
    if (!line.starts_with("finished ")) ran.push_back(line);
  return ran;
}

}  // namespace
}  // namespace orvo::interaction_test
