#pragma once
// A running game over tests/fixtures/inventory, started as the runner starts one, with its room
// open: a bar of four slots at the bottom of the screen (clicking the selected item again opens its
// close-up), the zoom-at-item icon, the item display, and a first chapter of four items:
//   rope  + hook (either way round) -> grapple; the rope says "The rope is put down." when its slot
//   is deselected, the hook says "The hook is picked." when it is selected;
//   grapple: a close-up (Closeup.scene, an inventory zoom whose first root with a sprite setter
//   shows it); coin: no operations of its own.
// In the room: a Door that opens for the grapple and is otherwise locked, a Statue that only takes
// the coin, a "Coin On Floor" picked up through the item display (added when it is put away) and
// a "Shiny Thing" shown without being added. Frames are a twentieth of a second.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/framework_context.h"
#include "framework/framework_root.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "inventory/bar/inventory_item_display_view.h"
#include "inventory/bar/inventory_mediator.h"
#include "inventory/bar/inventory_view.h"
#include "inventory/bar/zoom_at_item_view.h"
#include "inventory/inventory.h"
#include "inventory/inventory_slot_view.h"
#include "inventory/item.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/scene.h"
#include "platform/mediation/injector.h"
#include "runtime/game_session.h"
#include "scenes/chapter.h"
#include "scenes/scene_controller.h"

namespace orvo::inventory_test {

inline const std::string kScenes = "Assets/Game/Scenes/";
inline const std::string kPersistent = kScenes + "Persistent.scene";

// What the bar's events said, in order.
class BarEvents {
 public:
  BarEvents() {
    GameEvents& e = GameEvents::current();
    Keep(e.InventorySlotSelected, [this](const Item& item) { said.push_back("InventorySlotSelected " + item.id); });
    Keep(e.InventorySlotDeselected, [this] { said.push_back("InventorySlotDeselected"); });
    Keep(e.AllSlotsDeselected, [this] { said.push_back("AllSlotsDeselected"); });
    Keep(e.InventoryItemClicked, [this](InventorySlotView& slot) {
      said.push_back("InventoryItemClicked " + slot.gameObject().name());
    });
    Keep(e.ItemUsedOnInventoryItem, [this](const std::string& selected, const std::string& on) {
      said.push_back("ItemUsedOnInventoryItem " + selected + " " + on);
    });
    Keep(e.ItemUsedOnInteractableIcon, [this](const std::string& item, const std::string& on) {
      said.push_back("ItemUsedOnInteractableIcon " + item + " " + on);
    });
  }
  ~BarEvents() {
    for (const auto& undo : undo_) undo();
  }
  BarEvents(const BarEvents&) = delete;
  BarEvents& operator=(const BarEvents&) = delete;

  std::vector<std::string> said;

 private:
  template <class List, class Handler>
  void Keep(List& list, Handler handler) {
    const HandlerId id = list.Add(std::move(handler));
    undo_.push_back([&list, id] { list.Remove(id); });
  }
  std::vector<std::function<void()>> undo_;
};

class InventoryGame {
 public:
  static constexpr float kFrame = 0.05f;

  InventoryGame() : session_(Options()) {
    GameSettings::ResetInstanceForTests();
    const auto first = session_.Start();
    Tick(2);
    if (!first->succeeded() || !SceneController::Instance())
      throw std::runtime_error("the inventory fixture's persistent scene did not start: " + first->error());
    RunUntil([this] { return controller().IsOpened(kScenes + "Room.scene") && !controller().isFading; });
    // The bar slides in once the room has opened.
    Wait(0.5f);
  }
  ~InventoryGame() { GameSettings::ResetInstanceForTests(); }
  InventoryGame(const InventoryGame&) = delete;
  InventoryGame& operator=(const InventoryGame&) = delete;

  engine::Engine& engine() { return session_.engine(); }
  SceneController& controller() { return *SceneController::Instance(); }
  mediation::Injector& injector() {
    for (FrameworkRoot* root : engine().scenes().keepAliveScene().FindComponents<FrameworkRoot>())
      if (root->context()) return root->context()->injectionBinder();
    throw std::logic_error("no started framework root");
  }
  Inventory& inventory() { return injector().Get<Inventory>(); }
  InventoryMediator& bar() {
    if (!InventoryMediator::Instance()) throw std::logic_error("no inventory bar");
    return *InventoryMediator::Instance();
  }
  InventoryView& barView() { return Get<InventoryView>(kPersistent, "Inventory Bar"); }
  InventorySlotView& slot(int index) {
    return Get<InventorySlotView>(kPersistent, "Inventory Bar/Slot " + std::to_string(index));
  }
  ZoomAtItemView& zoomIcon() { return Get<ZoomAtItemView>(kPersistent, "Zoom At Item"); }
  InventoryItemDisplayView& display() { return Get<InventoryItemDisplayView>(kPersistent, "Item Display"); }
  const Item& item(const std::string& id) {
    return *GameSettings::InstanceOrThrow().chapters.front()->GetItem(id);
  }

  // Each id into the inventory through the bar, in order.
  void Give(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) bar().AddItem(id);
  }
  // The ids the inventory holds, slot by slot.
  std::vector<std::string> Held() { return inventory().GetAllItems(); }
  // What each slot shows (its item's id, "-" for none).
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) shown.push_back(slot(i).itemInSlot ? slot(i).itemInSlot->id : "-");
    return shown;
  }

  // A press and release on the slot's button, as a player makes it.
  void ClickSlot(int index) { engine().input().ClickObject(slot(index).gameObject()); }
  void ClickObject(const std::string& scene, const std::string& path) {
    engine().input().ClickObject(Object(scene, path));
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine().Tick(kFrame);
  }
  void Wait(float seconds) { Tick(static_cast<int>(seconds / kFrame + 0.5f)); }
  void RunUntil(const std::function<bool()>& done, int limit = 400) {
    for (int i = 0; i < limit && !done(); ++i) Tick();
    if (!done()) throw std::runtime_error("gave up waiting");
  }
  // Opens a scene of the fixture ("Hall") through the controller and waits until it is open.
  void Open(const std::string& name, SceneType type) {
    const std::string path = kScenes + name + ".scene";
    controller().OpenScene(path, type, false);
    RunUntil([&] { return controller().IsOpened(path) && !controller().isFading; });
  }

  engine::GameObject& Object(const std::string& scene, const std::string& path) {
    engine::Scene* loaded = engine().scenes().GetSceneByPath(scene);
    engine::GameObject* object = loaded ? loaded->Find(path) : nullptr;
    if (!object) throw std::logic_error(scene + " has no " + path);
    return *object;
  }
  template <class T>
  T& Get(const std::string& scene, const std::string& path) {
    T* component = Object(scene, path).GetComponent<T>();
    if (!component) throw std::logic_error(scene + " " + path + " lacks the component asked for");
    return *component;
  }

 private:
  static SessionOptions Options() {
    SessionOptions options;
    options.contentRoot = std::filesystem::path(ORVO_FIXTURES) / "inventory";
    return options;
  }

  GameSession session_;
};

}  // namespace orvo::inventory_test
