/*
 * Checks the order in which the game's root component runs its binding steps. A set of tables that
 * only logs is installed, the root is made through the type registry, and the captured log must
 * show the framework's step nested in the game's, with the game bindings after it. The tables have
 * to be installed before the root is made, because they run while it is being made.
 */
#include "game/part1_framework_root.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/binding_tables.h"
#include "game/game_types.h"
#include "game/part1_framework_context.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "support/log_order.h"
#include "support/root_game.h"

namespace orvo {
namespace {

// Writes down which table the context ran, and when.
class StepTables final : public BindingTables {
 public:
  void MapServices(FrameworkContext&, const GameSettings&) const override { log::Info("table: services"); }
  void MapMediators(mediation::MediationBinder&) const override { log::Info("table: mediators"); }
  void MapCommands(mediation::CommandBinder&) const override { log::Info("table: commands"); }
  void MapGameBindings(FrameworkContext&) const override { log::Info("table: game bindings"); }
};

TEST(Part1FrameworkRoot, BuildsTheGamesContextWhichAddsTheGameBindingsAfterTheFrameworks) {
  StepTables tables;
  BindingTables::Install(&tables);
  {
    test::RootGame game("game", [](content::TypeRegistry&) {});
    engine::GameObject& object = game.engine->scenes().CreateScene("Code").CreateObject("Game Root");
    // Listening starts after the game and the object exist, so the log holds what making the root
    // writes.
    const log::CaptureSink sink;
    content::TypeRegistry registry;
    RegisterGameTypes(registry);
    ASSERT_NE(registry.Find("Part1FrameworkRoot"), nullptr);
    // A cast to a reference throws std::bad_cast if the registry makes another type.
    const FrameworkRoot& root = dynamic_cast<const FrameworkRoot&>(registry.Find("Part1FrameworkRoot")->makeComponent(object));

    ASSERT_NE(dynamic_cast<Part1FrameworkContext*>(root.context()), nullptr);
    EXPECT_TRUE(root.context()->mediating());
    EXPECT_TRUE(test::InOrder(sink.Texts(log::Level::Information),
                              {"Binding step of `Part1FrameworkContext` started",
                               "Binding step of `FrameworkContext` started", "table: services", "table: mediators",
                               "table: commands", "Binding step of `FrameworkContext` finished",
                               "table: game bindings", "Binding step of `Part1FrameworkContext` finished"}));
  }
  // The block above has ended, so the game and its root are gone before the tables are taken away.
  BindingTables::Install(nullptr);
}

}  // namespace
}  // namespace orvo
