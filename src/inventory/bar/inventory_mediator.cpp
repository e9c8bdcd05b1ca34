/*
 * Turns slot clicks, inventory changes and game events into what the bar shows. Inject finds the
 * inventory and the current chapter, OnRegister hides the bar and subscribes, and from then on
 * events and the public methods drive the work. Drawing goes from a slot index to an item id in
 * the inventory, and from there to the current chapter's item, which the slot view receives. The
 * selection is not stored here but read from the slot views, while visibility comes from the block
 * count in blockable_.
 */
#include "inventory/bar/inventory_mediator.h"

#include <any>
#include <exception>
#include <stdexcept>
#include <optional>
#include <vector>

#include "audio/sfx_manager_orvo.h"
#include "content/audio_records.h"
#include "content/resources.h"
#include "framework/framework_events.h"
#include "framework/game_events.h"
#include "interaction/invoke_event_data.h"
#include "interaction/operation.h"
#include "interaction/operation_collection_extensions.h"
#include "inventory/current_chapter.h"
#include "inventory/inventory.h"
#include "inventory/inventory_slot_view.h"
#include "inventory/item.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"
#include "scenes/chapter.h"
#include "scenes/scene_controller.h"

namespace orvo {

namespace {

// Not an owner: the constructor sets it, and the destructor and OnRemove clear it.
InventoryMediator* g_instance = nullptr;

// The default operations, with the set of resources they came from: a record database made later
// (a new game session) has its own records.
struct DefaultOperations {
  // The value of Resources::installation() under which both pointers were looked up; another value
  // makes them stale.
  std::uint64_t installation = 0;
  // Null when the resource is missing or failed to load, so callers test it before use.
  const Operation* outside = nullptr;
  const Operation* zoom = nullptr;
};

// One copy for the whole process, so a bar made later reuses what an earlier one loaded.
DefaultOperations& Defaults() {
  static DefaultOperations defaults;
  return defaults;
}

// Both kinds of failure end in null and a log line. Catching the exception here keeps a broken
// resource from stopping Inject, which triggers the first load.
const Operation* LoadDefault(const char* name) {
  try {
    const Operation* operation = content::Resources::Load<Operation>(name);
    if (!operation)
      log::Warning("Resource `" + std::string(name) +
                   "` is missing from the built-in resources: an item used on an item that does not take it "
                   "does nothing.");
    return operation;
  } catch (const std::exception& error) {
    log::Error("Resource `" + std::string(name) + "` does not load: " + error.what());
    return nullptr;
  }
}

const DefaultOperations& LoadedDefaults() {
  DefaultOperations& defaults = Defaults();
  const std::uint64_t installation = content::Resources::installation();
  if (defaults.installation != installation) {
    // The new number is stored before loading, so a missing or broken resource is reported once
    // per installation and not tried again at each click. Clearing both pointers first also keeps
    // operations of the former resources from being used when nothing is installed now.
    defaults = {installation, nullptr, nullptr};
    if (content::Resources::installed()) {
      defaults.outside = LoadDefault(InventoryMediator::LOAD_PATH);
      defaults.zoom = LoadDefault(InventoryMediator::LOAD_PATH_ZOOM);
    }
  }
  return defaults;
}

}  // namespace

InventoryMediator::InventoryMediator() { g_instance = this; }

InventoryMediator::~InventoryMediator() {
  // A newer bar may have registered itself already. If bar B is built before bar A is destroyed,
  // the pointer holds B and A must leave it alone.
  if (g_instance == this) g_instance = nullptr;
}

InventoryMediator* InventoryMediator::Instance() { return g_instance; }

const Operation* InventoryMediator::defaultReactionOnItemUse() { return LoadedDefaults().outside; }

const Operation* InventoryMediator::defaultReactionOnItemUseZoom() { return LoadedDefaults().zoom; }

void InventoryMediator::Inject(mediation::Injector& injector) {
  inventory_ = injector.Find<Inventory>();
  currentChapter_ = injector.Find<ICurrentChapter>();
  view().InjectServices(injector, subscriptions);
  // The result is not needed yet. Loading now puts any complaint about the resources in the log at
  // setup, and the first use of an item on another does not have to wait for it.
  LoadedDefaults();

  InventoryView& v = view();
  // The mismatch is only logged, and the bar keeps working. With 12 slot views and a capacity of
  // 10 the message names both numbers and the object's path, so the authored scene can be
  // corrected.
  if (inventory_ && static_cast<std::int64_t>(v.slots.size()) > inventory_->maxCapacity()) {
    const engine::Scene* scene = v.gameObject().scene();
    log::Error((scene ? scene->path() + ": " : std::string()) + v.gameObject().Path() +
               " (InventoryView): field `slots`: " + std::to_string(v.slots.size()) +
               " slot views, but the inventory has only " + std::to_string(inventory_->maxCapacity()) +
               " slots; the slot views past them stay empty");
  }
}

void InventoryMediator::OnRegister() {
  InventoryView& v = view();
  // Gives the block count its starting value of one before any handler can change it. The first
  // regular scene to open takes that block away and the bar slides in.
  HideAtOnceForgettingBlocks();

  subscriptions.Subscribe(v.onSlotClicked, [this](InventorySlotView& slot) { OnSlotClicked(slot); });
  // onStarted is raised once only. If the view has started already, a subscription would wait for
  // an event that does not come again, so the slots are filled directly.
  if (v.started())
    UpdateView();
  else
    subscriptions.Subscribe(v.onStarted, [this] { UpdateView(); });

  GameEvents& events = GameEvents::current();
  // The selection is dropped before a scene of whatever type opens, but the block count is reset
  // just for the main menu. Other scenes leave the counted blocks as they are.
  subscriptions.Subscribe(events.BeforeSceneOpen, [this](const std::string&, SceneType type) {
    Deselect();
    if (type == SceneType::MainMenu) HideAtOnceForgettingBlocks();
  });
  // Leaves exactly one block, which the AfterSceneOpen handler below removes when the next regular
  // scene has opened. Blocks left over from the closing scene therefore can't keep the bar hidden
  // in the next one.
  subscriptions.Subscribe(events.BeforeSceneClose, [this](const std::string&, SceneType type) {
    if (type == SceneType::Regular) HideAtOnceForgettingBlocks();
  });
  subscriptions.Subscribe(events.AfterSceneOpen, [this](const std::string&, SceneType type) {
    if (type == SceneType::Regular) Unblock(true);
  });
  subscriptions.Subscribe(events.DisableInventory, [this](const std::optional<std::string>&) { Block(true); });
  subscriptions.Subscribe(events.EnableInventory, [this](const std::optional<std::string>&) { Unblock(true); });
  // Blocks add up: from 0, a conversation makes 1 and a pause during it 2. Resuming gives 1, so
  // the bar stays hidden until the conversation finishes and the count is back at 0.
  subscriptions.Subscribe(events.ConversationStarted, [this](const std::string&) { Block(false); });
  subscriptions.Subscribe(events.ConversationFinished, [this](const std::string&) { Unblock(false); });
  subscriptions.Subscribe(events.GamePaused, [this] { OnPaused(); });
  subscriptions.Subscribe(events.ResumeGameFromPause, [this] { OnResumed(); });
  subscriptions.Subscribe(events.OnBackgroundClicked, [this](SceneType, engine::Vector3) { Deselect(); });
  subscriptions.Subscribe(events.InteractableObjectClicked, [this](engine::GameObject&) { Deselect(); });
  // This handler only warns about an item that is not held. The hint itself is shown by the slot
  // mediators, which subscribe to the same event.
  subscriptions.Subscribe(events.ItemHintShow, [this](const Item& item, const std::string&) {
    if (!ContainsItem(item.id))
      log::Warning("You are trying to show hint for the item (" + item.id + ") that is currently not in the inventory!");
  });
  subscriptions.Subscribe(events.ItemHintHide, [this](const Item& item) {
    if (!ContainsItem(item.id))
      log::Warning("You are trying to hide hint for the item (" + item.id + ") that is currently not in the inventory!");
  });
  subscriptions.Subscribe(events.ChapterChanged, [this](const Chapter*, const Chapter* chapter) {
    if (chapter) UpdateView();
  });
  // A game started or loaded without "START_GAME", and items the inventory got from elsewhere
  // (the developer console), show too. These come in the middle of the inventory's own work (a
  // load adds item by item), which a redraw must not break off.
  subscriptions.Subscribe(events.ChapterInitialized, [this](const Chapter*) { UpdateViewQuietly(); });
  subscriptions.Subscribe(events.InventoryUpdated, [this](const std::vector<std::string>&) { UpdateViewQuietly(); });
  subscriptions.ListenAnyPayload(dispatcher(), FrameworkEvents::START_GAME, [this](const std::any*) { UpdateView(); });
}

void InventoryMediator::OnRemove() {
  // From here on Instance() no longer hands out this mediator, even if the object itself lives on
  // for a while.
  if (g_instance == this) g_instance = nullptr;
}

bool InventoryMediator::ContainsItem(std::string_view itemId) const {
  // A missing inventory counts as holding nothing, whereas AddItem and RemoveItem throw in that
  // case.
  return !itemId.empty() && inventory_ && inventory_->Contains(itemId);
}

void InventoryMediator::AddItem(const std::string& itemId) {
  if (!inventory_) throw std::logic_error("The inventory bar has no inventory; `" + itemId + "` can not be added.");
  inventory_->AddItem(itemId);
  UpdateView();
}

void InventoryMediator::RemoveItem(const std::string& itemId) {
  if (!inventory_) throw std::logic_error("The inventory bar has no inventory; `" + itemId + "` can not be removed.");
  inventory_->RemoveItem(itemId);
  UpdateView();
}

const Item* InventoryMediator::GetSelectedItem() const {
  const int selected = view().GetSelectedSlotIndex();
  return selected < 0 ? nullptr : ItemInSlot(selected);
}

void InventoryMediator::InventoryShowInstantly() {
  blockable_.Unblock();
  ApplyShown(false);
}

void InventoryMediator::Deselect() {
  InventoryView& v = view();
  const int selected = v.GetSelectedSlotIndex();
  if (selected < 0) return;
  // No null check is needed: GetSelectedSlotIndex returns an index only for a slot view that still
  // exists.
  v.Slot(static_cast<std::size_t>(selected))->Deselect();
  GameEvents::current().AllSlotsDeselectedEvent();
}

bool InventoryMediator::SelectItem(std::string_view itemId) {
  InventoryView& v = view();
  for (std::size_t i = 0; i < v.slots.size(); ++i) {
    InventorySlotView* slot = v.Slot(i);
    const Item* item = ItemInSlot(static_cast<int>(i));
    // Slot views that are gone and empty slots are passed over. The first slot with a matching id
    // decides, and later ones are not looked at.
    if (!slot || !item || item->id != itemId) continue;
    // Clicking a slot that is selected already would deselect it, so that case only reports
    // success.
    if (!slot->IsSelected()) {
      // Must come before the click. With slot 1 still selected, a click on slot 3 would be handled
      // as using the item of slot 1 on the item of slot 3, and slot 3 would end up deselected.
      Deselect();
      slot->OnClick();
    }
    return true;
  }
  return false;
}

void InventoryMediator::UpdateView() {
  InventoryView& v = view();
  // An inactive bar or a missing chapter is not an error: the slots keep their content until a
  // later call redraws them.
  if (!v.gameObject().activeInHierarchy()) return;
  if (!currentChapter_ || !currentChapter_->CurrentChapter() || !inventory_) return;
  // Slots are written one after the other, so if looking up an item throws, the earlier slots show
  // the new content and the later ones still the old.
  for (std::size_t i = 0; i < v.slots.size(); ++i)
    if (InventorySlotView* slot = v.Slot(i)) slot->SetItem(ItemInSlot(static_cast<int>(i)));
}

void InventoryMediator::UpdateViewQuietly() {
  try {
    UpdateView();
  } catch (const std::exception& error) {
    log::Warning(std::string("The inventory bar is not redrawn yet: ") + error.what());
  }
}

const Item* InventoryMediator::ItemInSlot(int index) const {
  const Chapter* chapter = currentChapter_ ? currentChapter_->CurrentChapter() : nullptr;
  if (!chapter || !inventory_ || index < 0 || index > inventory_->maxCapacity()) return nullptr;
  const std::optional<std::string> id = inventory_->GetItemId(index);
  return id ? chapter->GetItem(*id) : nullptr;
}

// Compares addresses, not items, so two slots are told apart even when both are empty. A slot that
// is not part of this bar gives -1, for which ItemInSlot returns null.
int InventoryMediator::IndexOf(const InventorySlotView& slot) const {
  const InventoryView& v = view();
  for (std::size_t i = 0; i < v.slots.size(); ++i)
    if (v.slots[i].Get() == &slot) return static_cast<int>(i);
  return -1;
}

void InventoryMediator::OnSlotClicked(InventorySlotView& slot) {
  InventoryView& v = view();
  // Index, item and selection are all read before anything reacts, because the operations and
  // deselections below can change them.
  const int index = IndexOf(slot);
  const Item* item = ItemInSlot(index);
  const int selected = v.GetSelectedSlotIndex();
  InventorySlotView* selectedSlot = selected < 0 ? nullptr : v.Slot(static_cast<std::size_t>(selected));
  const Item* selectedItem = selected < 0 ? nullptr : ItemInSlot(selected);

  // The check for index >= 0 matters: an unknown slot has index -1, and so has a missing
  // selection, and without it the two would pass for a second click on the selected slot.
  if (index >= 0 && index == selected) {
    if (v.doubleClickZoomAtItemEnabled && item && !item->zoomScene.ScenePath().empty()) {
      const ISceneController* scenes = v.SceneControllerView();
      if (scenes && scenes->IsOpenedOrOpening(SceneType::InventoryZoom)) {
        log::Warning("Tried to open inventory zoom that is opening or opened for item " + item->name());
      } else if (SceneController* controller = SceneController::Instance()) {
        controller->ZoomAtItem(*item);
      }
    }
    slot.Deselect();
    PlayClickSound();
  } else if (selectedItem) {
    // Runs before both slots are deselected, so operations that ask for the selected item still
    // find it. A click on an empty slot skips this and just ends the selection.
    if (item) UseSelectedItemOn(*selectedItem, *item);
    if (selectedSlot) selectedSlot->Deselect();
    slot.Deselect();
  } else if (item) {
    const InvokeEventData click(OperationType::OnClick);
    // The operations run before the slot is selected, so they do not see this item as the selected
    // one. Listeners of the event raised further down do.
    OperationCollectionExtensions::CheckAndReact(&item->onSelect, v, &click);
    slot.Select();
    GameEvents::current().InventorySlotSelectedEvent(*item);
    PlayClickSound();
  } else {
    slot.Deselect();
  }
  GameEvents::current().InventorySlotClickedEvent(slot);
}

void InventoryMediator::UseSelectedItemOn(const Item& selectedItem, const Item& item) {
  InventoryView& v = view();
  GameEvents::current().ItemUsedOnInventoryItemEvent(selectedItem.id, item.id);
  const InvokeEventData click(OperationType::OnClick);
  // True means that one of the item's own operations has reacted, and the default must then not
  // run as well.
  if (OperationCollectionExtensions::CheckAndReact(&item.onSelect, v, &click)) return;
  const ISceneController* scenes = v.SceneControllerView();
  const Operation* fallback = scenes && scenes->IsAnyZoomOpen() ? defaultReactionOnItemUseZoom() : defaultReactionOnItemUse();
  if (fallback) fallback->CheckAndReact(v, &click);
}

// The view asks whether to skip the animation, hence the negation. It is called after each change
// of the count, even one that leaves the bar blocked, such as from 2 to 1.
void InventoryMediator::ApplyShown(bool animated) { view().InventoryShow(blockable_.IsUnblocked(), !animated); }

void InventoryMediator::HideAtOnceForgettingBlocks() {
  blockable_.Reset();
  // Has to be cleared along with the count. If it stayed true, the next pause event would be taken
  // for a resume and remove the one block set below, showing the bar.
  paused_ = false;
  blockable_.Block();
  ApplyShown(false);
}

void InventoryMediator::Block(bool animated) {
  blockable_.Block();
  ApplyShown(animated);
}

void InventoryMediator::Unblock(bool animated) {
  blockable_.Unblock();
  ApplyShown(animated);
}

void InventoryMediator::OnPaused() {
  // From a count of 0, a first pause event gives 1 and hides the bar; a second one goes through
  // OnResumed, back to 0.
  if (paused_) {
    OnResumed();
    return;
  }
  paused_ = true;
  Block(false);
}

void InventoryMediator::OnResumed() {
  paused_ = false;
  Unblock(false);
}

void InventoryMediator::PlayClickSound() const {
  if (content::SFXObject* sound = view().inventoryItemClickSound) SFXManagerOrvo::Main().PlayInner(*sound);
}

}  // namespace orvo
