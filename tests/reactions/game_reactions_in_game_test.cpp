// The game reactions that command the scene controller and the player, in a game started from the
// player fixture: they run for the room's lever, on the game's own timer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <vector>

#include "content/assets.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "interaction/collision_list.h"
#include "interaction/interactable_view.h"
#include "platform/engine/transform.h"
#include "platform/speech/speech_bubble_display.h"
#include "player/player_view.h"
#include "interaction/operation.h"
#include "interaction/reaction_collection.h"
#include "inventory/item.h"
#include "reactions/flow_reactions.h"
#include "reactions/function_call_reaction.h"
#include "reactions/game_reactions.h"
#include "reactions/inventory_item_reaction.h"
#include "reactions/scene_reactions.h"
#include "runtime/register_types.h"
#include "support/player_game.h"

namespace orvo {
namespace {

// A running game with the Room scene open, plus shortcuts to its lever, which acts as the source
// of each run, and its player. Both pointers refer to components that belong to the scene.
struct LeverGame : test::PlayerGame {
  LeverGame() {
    // The scene has to be open before `Get` can find objects in it.
    Open("Room", SceneType::Regular);
    lever = &Get<InteractableView>("Room", "Things/Lever");
    player = &Get<PlayerView>("Room", "Player");
  }
  // Makes an empty object in Room to serve as a position for a reaction. The scene owns it, so the
  // returned reference holds as long as that object does.
  engine::Transform& Point(const std::string& name, engine::Vector3 at) {
    engine::GameObject& object = Scene("Room").CreateObject(name);
    object.transform().SetPosition(at);
    return object.transform();
  }
  // Reactions built in a test have not been through the loader, so they are given their game
  // events here before `React`. The description ends up in error messages, as the missing-position
  // test shows. A reaction may throw straight out of this call instead of returning a promise.
  template <class R>
  Promise<void> Run(R& reaction) {
    reaction.ForceInitialize([] { return true; }, &GameEvents::current());
    return reaction.React(lever, "pull the lever");
  }
  InteractableView* lever = nullptr;
  PlayerView* player = nullptr;
};

TEST(PlayerReaction, MovingOutOfTheWayOfNothingStillWaitsThenFacesTheScene) {
  LeverGame game;
  // Faces the player right, toward x = 10, so that the later turn toward x = -10 shows as a
  // change.
  game.player->LookAtDestination({10, 0, 0});
  ASSERT_FALSE(game.player->FacesLeft());
  const engine::Vector3 start = game.player->PlayerPosition();
  PlayerReaction reaction;
  reaction.target = engine::MakeHandle(*game.player);
  reaction.whatToDo = PlayerAction::MoveToClearView;
  // The collision list is newly made and nothing is added to it, which is the case of a view that
  // is already clear.
  reaction.collisionList = engine::MakeHandle(game.Scene("Room").CreateObject("View").AddComponent<CollisionList>());
  reaction.destinationPosition = engine::MakeHandle(game.Point("Aside", {6, 0, 0}));
  reaction.lookAtPosition = engine::MakeHandle(game.Point("Scene", {-10, 0, 0}));
  reaction.delay = 0.5f;
  Promise<void> done = game.Run(reaction);
  // 0.4 s is short of the 0.5 s delay, so the run is pending and the player has not turned.
  // Another 0.15 s makes 0.55 s, past the delay.
  game.Wait(0.4f);
  EXPECT_EQ(done.State(), PromiseState::Pending);
  EXPECT_FALSE(game.player->FacesLeft());
  game.Wait(0.15f);
  EXPECT_EQ(done.State(), PromiseState::Resolved);
  EXPECT_TRUE(game.player->FacesLeft()) << "turned toward lookAtPosition once the delay was over";
  // The destination was x = 6; an unchanged x shows it was ignored rather than reached.
  EXPECT_FLOAT_EQ(game.player->PlayerPosition().x, start.x) << "nothing was in the way, so it did not move";
}

// The promise resolves in the same call that starts the walk, so a reaction following this one
// would begin while the player is still moving.
TEST(PlayerReaction, MovesAndFinishesWithoutWaitingForTheWalk) {
  LeverGame game;
  PlayerReaction walk;
  walk.target = engine::MakeHandle(*game.player);
  walk.whatToDo = PlayerAction::Move;
  walk.destinationPosition = engine::MakeHandle(game.Point("There", {6, 0, 0}));
  EXPECT_EQ(game.Run(walk).State(), PromiseState::Resolved);
  game.Wait(0.5f);
  // Half a second in, x must lie strictly between -6 and 6: the walk has begun and has not
  // arrived.
  const float x = game.player->PlayerPosition().x;
  EXPECT_GT(x, -6.0f);
  EXPECT_LT(x, 6.0f) << "still on its way";

  PlayerReaction jump;
  jump.target = walk.target;
  jump.whatToDo = PlayerAction::MoveInstantly;
  jump.destinationPosition = engine::MakeHandle(game.Point("Far", {-8, 3, 0}));
  // Issued while the walk is unfinished. The position is checked with no wait in between, so the
  // jump has to take effect within the call and override the walk.
  game.Run(jump);
  EXPECT_FLOAT_EQ(game.player->PlayerPosition().x, -8.0f);
  EXPECT_FLOAT_EQ(game.player->PlayerPosition().y, 3.0f);
}

// LookAt without its position throws from `Run` itself. The outer exception says which reaction
// failed, by scene, object and description; the cause is nested inside it.
TEST(PlayerReaction, AnActionThatNeedsAPositionWithoutOneIsAnError) {
  LeverGame game;
  PlayerReaction reaction;
  reaction.target = engine::MakeHandle(*game.player);
  reaction.whatToDo = PlayerAction::LookAt;
  try {
    game.Run(reaction);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Exception in reaction: `Room`-`Things/Lever`-`pull the lever`");
    try {
      // Does nothing when there is no nested exception, in which case the next line records the
      // failure.
      std::rethrow_if_nested(error);
      ADD_FAILURE() << "no inner error";
    } catch (const std::exception& inner) {
      EXPECT_STREQ(inner.what(), "PlayerReaction on `Things/Lever` needs its `destinationPosition` for LookAt.");
    }
  }
}

// Room, Zoom and Inner are open together. The close names no scene, just the InnerZoom type, and
// must take Inner and nothing else.
TEST(ZoomAtReaction, ClosingTheInnerZoomLeavesTheZoomBelowOpen) {
  LeverGame game;
  game.Open("Zoom", SceneType::Zoom);
  game.Open("Inner", SceneType::InnerZoom);
  auto& bubbles = game.Scene("Room").CreateObject("Bubbles").AddComponent<speech::SpeechBubbleDisplay>();
  bubbles.Add(nullptr, "Look!");
  ZoomAtReaction reaction;
  reaction.closeZoom = true;
  reaction.sceneType = SceneType::InnerZoom;
  EXPECT_EQ(game.Run(reaction).State(), PromiseState::Resolved) << "it does not wait for the unload";
  EXPECT_EQ(bubbles.count(), 0u) << "the speech bubbles go with it";
  // Runs the game until Inner is really gone. Checking Zoom before that would say nothing about
  // what the unload leaves behind.
  game.RunUntil([&] { return !game.engine().scenes().GetSceneByPath(test::PlayerScene("Inner")); });
  EXPECT_TRUE(game.controller().IsOpened(test::PlayerScene("Zoom")));
}

// Finishing and opening are separate events: the promise is resolved while Hall is still not open,
// and the scene arrives as the game runs on.
TEST(SceneReaction, OpensTheSceneAndFinishesAtOnce) {
  LeverGame game;
  SceneReaction reaction;
  reaction.scene = {test::PlayerScene("Hall")};
  EXPECT_EQ(reaction.sceneType, SceneType::Regular);
  EXPECT_EQ(game.Run(reaction).State(), PromiseState::Resolved);
  EXPECT_FALSE(game.controller().IsOpened(test::PlayerScene("Hall")));
  game.RunUntil([&] { return game.controller().IsOpened(test::PlayerScene("Hall")); });
}

}  // namespace
}  // namespace orvo

namespace orvo {
namespace {

// Every new reaction from its smallest record in a room scene of the fixture game: its defaults and
// its answers to the base's questions.
TEST(GameReactionTypes, DefaultsAndAnswersFromContent) {
  // The game supplies the engine and the lever, while content is read through a registry and
  // assets of the test's own. As in any such setup, the registry is declared first because the
  // assets are built on it, and the loader on the assets.
  LeverGame game;
  content::TypeRegistry registry;
  RegisterAllTypes(registry);
  content::Assets assets(std::filesystem::path(ORVO_FIXTURES) / "player", registry);
  content::SceneLoader loader(game.engine(), assets);
  engine::Scene& scene = game.engine().scenes().CreateScene("Types");
  loader.BuildFromText(scene, "Assets/Game/Scenes/Types.scene", R"({"objects": [
    {"name": "Box"},
    {"name": "Holder", "components": [{"type": "InteractableView", "onClick": [{"type": "Operation",
      "reactionCollection": {"type": "ReactionCollection", "reactions": [
        {"type": "ConditionReaction", "categoryId": "room", "conditionId": "lampOn"},
        {"type": "FunctionCallReaction", "functionsToBeCalled": [
          {"type": "MethodCall", "target": {"object": "Box"}, "component": "GameObject", "method": "SetActive",
           "argument": false}]},
        {"type": "InteractableReaction"},
        {"type": "InventoryItemReaction", "item": {"type": "Item", "id": "key"}},
        {"type": "SceneReaction", "scene": {"scene": "Assets/Game/Scenes/Hall.scene"}},
        {"type": "ZoomAtReaction"},
        {"type": "ZoomResolvedReaction"},
        {"type": "SnapShotReaction"},
        {"type": "BlockInteractionsReaction", "whatToDo": "UnblockZoom"},
        {"type": "ControllerReaction", "whatToDo": 2},
        {"type": "SelectableReaction"},
        {"type": "PlayerReaction", "whatToDo": "MoveToClearView"}]}}]}]}]})");
  // Reactions keep the order of the text. The `answers` table and the numbered casts below depend
  // on it, so a record added in the middle shifts them.
  const std::vector<AReaction*>& reactions =
      scene.Find("Holder")->GetComponent<InteractableView>()->onClick.at(0)->reactionCollection->reactions;
  // Stops the test on a wrong count, which also keeps the loop from reading past the 12 entries of
  // `answers`.
  ASSERT_EQ(reactions.size(), 12u);
  struct Answer {
    const char* type;
    bool okInZoom;
  };
  const Answer answers[] = {{"ConditionReaction", false},    {"FunctionCallReaction", false},
                            {"InteractableReaction", false}, {"InventoryItemReaction", false},
                            {"SceneReaction", false},        {"ZoomAtReaction", false},
                            {"ZoomResolvedReaction", false}, {"SnapShotReaction", true},
                            {"BlockInteractionsReaction", false}, {"ControllerReaction", true},
                            {"SelectableReaction", true},    {"PlayerReaction", false}};
  // Every reaction refuses to run in the editor; the zoom answer varies by type, with
  // SnapShotReaction, ControllerReaction and SelectableReaction accepting.
  for (std::size_t i = 0; i < reactions.size(); ++i) {
    SCOPED_TRACE(answers[i].type);
    EXPECT_EQ(reactions[i]->ClassName(), answers[i].type);
    EXPECT_EQ(reactions[i]->IsOkWhenWillNotFinishInAZoom(), answers[i].okInZoom);
    EXPECT_FALSE(reactions[i]->CanRunInEditor());
    EXPECT_EQ(reactions[i]->gameEvents, &GameEvents::current());
  }
  // Casting to a reference throws `std::bad_cast` on a wrong type, so these casts need no null
  // check.
  const auto& condition = dynamic_cast<const ConditionReaction&>(*reactions[0]);
  EXPECT_EQ(condition.variableScope, VariableScope::CurrentStory);
  EXPECT_FALSE(condition.toggle || condition.enable || condition.disable);
  EXPECT_TRUE(dynamic_cast<const InteractableReaction&>(*reactions[2]).saveState);
  const auto& item = dynamic_cast<const InventoryItemReaction&>(*reactions[3]);
  // The item is written inside the reaction's record rather than referred to, and is read along
  // with it.
  EXPECT_EQ(item.item->Id(), "key");
  EXPECT_FALSE(item.addToInventory || item.removeFromInventory || item.showPickupAnimation);
  const auto& opens = dynamic_cast<const SceneReaction&>(*reactions[4]);
  EXPECT_EQ(opens.sceneType, SceneType::Regular);
  EXPECT_FALSE(opens.withLoader);
  EXPECT_EQ(dynamic_cast<const ZoomAtReaction&>(*reactions[5]).sceneType, SceneType::Zoom);
  EXPECT_EQ(dynamic_cast<const ZoomResolvedReaction&>(*reactions[6]).optionalAnalyticsDetails, "");
  EXPECT_FLOAT_EQ(dynamic_cast<const SnapShotReaction&>(*reactions[7]).delaySeconds, 0);
  EXPECT_EQ(dynamic_cast<const BlockInteractionsReaction&>(*reactions[8]).whatToDo, BlockType::UnblockZoom);
  // Content gave the number 2 here and a name in the record before it; both forms are read into
  // the enum.
  EXPECT_EQ(dynamic_cast<const ControllerReaction&>(*reactions[9]).whatToDo, ControllerAction::Reset);
  const auto& player = dynamic_cast<const PlayerReaction&>(*reactions[11]);
  EXPECT_EQ(player.whatToDo, PlayerAction::MoveToClearView);
  EXPECT_FLOAT_EQ(player.delay, 0);

  // The authored call runs when the reaction does.
  engine::GameObject& box = *scene.Find("Box");
  // Box has no `active` field and starts active, so the call's `false` argument will make a
  // visible difference.
  ASSERT_TRUE(box.activeSelf());
  // The loaded reaction is run directly, outside its operation and without `Run`, since loading
  // has already set its game events. The source is the lever from Room, while the call's target is
  // in the Types scene.
  EXPECT_EQ(reactions[1]->React(game.lever, "call").State(), PromiseState::Resolved);
  EXPECT_FALSE(box.activeSelf());
}

}  // namespace
}  // namespace orvo
