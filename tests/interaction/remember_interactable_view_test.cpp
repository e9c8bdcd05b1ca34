/*
 * Checks that a switch gets its enabled flag back from the remembered states when it starts, and
 * that a change made through its remember view is stored. SwitchRoom sets up the context, Switch
 * builds the object and ticks the engine once, and the tests compare the InteractableView with
 * what Stored returns. A remembered value has to be stored before Switch is called, because
 * starting is what reads it.
 */
#include "interaction/remember_interactable_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/exceptions.h"
#include "interaction/interactable_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/log/log.h"
#include "platform/mediation/context.h"
#include "state/remembered_states.h"
#include "support/game_state_parts_double.h"
#include "support/context_root.h"

namespace orvo {
namespace {

using ::testing::Contains;

// A room whose switch remembers whether its interactable is enabled, under a context that binds
// the run's game state and the remember mediator as the game does.
struct SwitchRoom {
  // The bindings must exist before a remember view is added, since the mediator is created for the
  // view through them. The members are initialised before this body runs, so `state` is ready for
  // the callback.
  SwitchRoom() {
    root = &test::StartContext(engine, [this](mediation::Context& context) {
      context.injectionBinder().Bind<IGameStateParts>().ToValue(state);
      context.mediationBinder().Bind<RememberInteractableView, RememberInteractableMediator>();
    });
  }
  // Takes the context down while the engine and the state still exist; members are destroyed after
  // this body.
  ~SwitchRoom() { engine.DestroyImmediate(root->gameObject()); }

  // The switch, as authored: an interactable, then its remember view.
  RememberInteractableView& Switch(bool activeOnStart, bool withInteractable = true) {
    engine::GameObject& object = room.CreateObject("Switch");
    if (withInteractable) object.AddComponent<InteractableView>();
    RememberInteractableView& view = object.AddComponent<RememberInteractableView>();
    // Must be set before the tick below, in which the switch starts and takes its flag.
    view.activeOnStart = activeOnStart;
    engine.Tick(0.1f);
    return view;
  }
  std::optional<std::string> Stored() const {
    return state->RememberedStates().Retrieve(RememberLocation{"Room", "Switch", "Interactable"});
  }

  engine::Engine engine;
  engine::Scene& room = engine.scenes().CreateScene("Room");
  std::shared_ptr<test::GameStatePartsDouble> state = std::make_shared<test::GameStatePartsDouble>();
  test::ContextRoot* root = nullptr;
};

TEST(RememberInteractableMediator, PutsBackTheStoredFlagOrActiveOnStart) {
  struct Case {
    std::optional<std::string> stored;
    bool activeOnStart;
    bool enabled;
  };
  // A stored value wins over activeOnStart: `0` disables and `1` enables. The text `on` gives
  // disabled even though activeOnStart is true, so an unknown value does not fall back to it.
  const Case cases[] = {
      {std::nullopt, true, true}, {std::nullopt, false, false}, {"0", true, false},
      {"1", false, true},         {"on", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("<none>") + (c.activeOnStart ? " active on start" : ""));
    SwitchRoom room;
    if (c.stored) room.state->RememberedStates().Store(RememberLocation{"Room", "Switch", "Interactable"}, *c.stored);
    RememberInteractableView& view = room.Switch(c.activeOnStart);
    EXPECT_EQ(view.Interactable().IsEnabled(), c.enabled);
    // Starting stores nothing.
    EXPECT_EQ(room.Stored(), c.stored);
  }
}

TEST(RememberInteractableMediator, AChangeIsStoredAtOnceAndAnnounced) {
  SwitchRoom room;
  RememberInteractableView& view = room.Switch(true);
  int changes = 0;
  // Added after the switch has started, so `changes` counts just the calls below.
  view.Interactable().onIsEnabledChanged.Add([&] { ++changes; });
  view.ChangeActive(false);
  EXPECT_FALSE(view.Interactable().IsEnabled());
  EXPECT_EQ(room.Stored(), "0");
  // The same value again is stored again but changes nothing.
  view.ChangeActive(false);
  EXPECT_EQ(changes, 1);
  view.ChangeActive(true);
  EXPECT_EQ(room.Stored(), "1");
  EXPECT_EQ(changes, 2);
}

TEST(RememberInteractableMediator, AViewWithoutAnInteractableIsReportedByItsObject) {
  SwitchRoom room;
  const log::CaptureSink log;
  RememberInteractableView& view = room.Switch(true, false);
  EXPECT_THAT(log.Texts(log::Level::Exception),
              Contains("RememberInteractableView on `Switch` has no InteractableView to remember."));
  // The error is thrown before anything is written, so the state stays without an entry.
  EXPECT_THROW(view.ChangeActive(false), OrvoEngineException);
  EXPECT_EQ(room.Stored(), std::nullopt);
}

}  // namespace
}  // namespace orvo
