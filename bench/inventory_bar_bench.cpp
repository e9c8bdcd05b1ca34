// A click on a slot of the sample game's inventory bar, from the pointer's press and release on the
// slot's button through to InventorySlotSelected: the button picked among the screen's buttons, the
// bar's click rule, the item's onSelect operations checked, the slot selected and the zoom-at-item
// icon shown. Each deselecting click between two measured ones is left out of the time. Against it,
// the same click from the slot's own click handling on: what the bar costs, without the hit test.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "framework/game_events.h"
#include "inventory/bar/inventory_mediator.h"
#include "inventory/inventory_slot_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/scene.h"
#include "support/sample_game.h"

namespace {

using orvo::bench::SampleGame;

struct SampleBar {
  SampleBar() : game("orvo-inventory-bar-bench") {
    if (!orvo::InventoryMediator::Instance()) throw std::runtime_error("the sample game has no inventory bar");
    // The bar slides in, and the items fade into their slots.
    orvo::InventoryMediator& bar = *orvo::InventoryMediator::Instance();
    bar.AddItem("oil-can");
    bar.AddItem("feather");
    game.session().RunFrames(120, SampleGame::kStep);
    slot = game.engine().scenes().GetSceneByPath("Assets/Demo/Scenes/Persistent.scene")->Find("Inventory Bar/Slot 1");
    if (!slot) throw std::runtime_error("the sample game has no slot 1");
  }

  SampleGame game;
  orvo::engine::GameObject* slot = nullptr;
};

// Clicks the slot with `click`, each measured click selecting the feather and each one between them
// deselecting it again; half a second of play between clicks lets their sounds end, as a player's
// clicks would.
template <class Click>
void ClickToSelection(benchmark::State& state, SampleBar& game, Click click) {
  long selections = 0;
  orvo::GameEvents& events = orvo::GameEvents::current();
  const orvo::HandlerId id = events.InventorySlotSelected.Add([&selections](const orvo::Item&) { ++selections; });
  for (auto _ : state) {
    click();
    state.PauseTiming();
    game.game.session().RunFrames(30, SampleGame::kStep);
    click();  // the same slot again: deselected
    game.game.session().RunFrames(30, SampleGame::kStep);
    state.ResumeTiming();
  }
  events.InventorySlotSelected.Remove(id);
  if (selections != static_cast<long>(state.iterations())) state.SkipWithError("a click did not select the feather");
}

void BM_SlotClickToSelection(benchmark::State& state) {
  SampleBar game;
  orvo::engine::PointerInput& input = game.game.engine().input();
  const orvo::engine::Vector2 point = input.ScreenPointOf(*game.slot);
  ClickToSelection(state, game, [&input, point] { input.Click(point); });
}
BENCHMARK(BM_SlotClickToSelection)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_SlotsOwnClickToSelection(benchmark::State& state) {
  SampleBar game;
  orvo::InventorySlotView& slot = *game.slot->GetComponent<orvo::InventorySlotView>();
  ClickToSelection(state, game, [&slot] { slot.OnClick(); });
}
BENCHMARK(BM_SlotsOwnClickToSelection)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
