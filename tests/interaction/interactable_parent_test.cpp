#include "interaction/interactable_parent.h"

#include <gtest/gtest.h>

#include "interactable_stage.h"

namespace orvo::interaction_test {
namespace {

// Counts the barrier's event per parent.
struct BarrierJournal {
  BarrierJournal() {
    id = GameEvents::current().PreInitFinished.Add([this](InteractableParent& parent) { ++fired[&parent]; });
  }
  ~BarrierJournal() { GameEvents::current().PreInitFinished.Remove(id); }
  BarrierJournal(const BarrierJournal&) = delete;
  BarrierJournal& operator=(const BarrierJournal&) = delete;
  std::map<const InteractableParent*, int> fired;
  HandlerId id;
};

TEST(InteractableParent, OpensOnceEveryActiveInteractableFinishedItsPreInit) {
  Stage stage;
  BarrierJournal barrier;
  AuthoredOperation lampPreInit(stage.journal, "lamp pre-init", OperationType::OnPreInit, 1.0f);
  AuthoredOperation lampInit(stage.journal, "lamp init", OperationType::OnInit);
  AuthoredOperation doorInit(stage.journal, "door init", OperationType::OnInit);
  AuthoredOperation shelfInit(stage.journal, "shelf init", OperationType::OnInit);
  AuthoredOperation orphanInit(stage.journal, "orphan init", OperationType::OnInit);
  InteractableView& lamp = stage.View(*stage.room, "Level/Lamp");
  InteractableView& door = stage.View(*stage.room, "Level/Door");
  InteractableView& shelf = stage.View(*stage.room, "Level/Shelf");  // inactive: never finishes
  InteractableView& orphan = stage.View(*stage.zoom, "Level/Lamp");  // below no parent
  lamp.onPreInit = {&lampPreInit.operation};
  lamp.onInit = {&lampInit.operation};
  door.onInit = {&doorInit.operation};
  shelf.onInit = {&shelfInit.operation};
  orphan.onInit = {&orphanInit.operation};
  InteractableParent& parent = stage.room->Find("Level")->AddComponent<InteractableParent>();
  parent.sceneController = &stage.scenes;
  ASSERT_EQ(parent.preInitFinished().size(), 2u);  // the lamp and the door

  stage.Tick(3);
  // The lamp's pre-init waits on the timer; the door finished at once.
  EXPECT_FALSE(lamp.preInitFinished);
  EXPECT_TRUE(door.preInitFinished);
  EXPECT_FALSE(parent.allPreInitFinished());
  EXPECT_EQ(Ran(stage.journal), Journal{"react lamp pre-init"});
  // What has nothing left to watch leaves the frame loop; what waits stays in it.
  EXPECT_FALSE(lamp.updatesStopped());
  EXPECT_TRUE(door.updatesStopped());
  EXPECT_FALSE(parent.updatesStopped());

  stage.clock = 1.5f;
  stage.timer.Update(std::vector<SceneType>{SceneType::Regular});
  stage.Tick(3);
  EXPECT_TRUE(lamp.preInitFinished);
  EXPECT_TRUE(parent.allPreInitFinished());
  EXPECT_TRUE(parent.firedOnPreInitFinishedEvent());
  EXPECT_EQ(barrier.fired[&parent], 1);
  EXPECT_EQ(Ran(stage.journal), (Journal{"react lamp pre-init", "react lamp init", "react door init"}));
  EXPECT_TRUE(lamp.updatesStopped());
  EXPECT_TRUE(parent.updatesStopped());
  // The orphan finished its pre-init too, though no parent waits for it.
  EXPECT_TRUE(orphan.preInitFinished);
  EXPECT_TRUE(orphan.updatesStopped());
}

TEST(InteractableParent, WaitsForTheZoomsThatCoverItsScene) {
  struct Case {
    SceneType own;
    SceneType open;  // Unknown: none
    bool opening;    // the kind is opening rather than opened
    bool fires;
  };
  const Case cases[] = {
      {SceneType::Regular, SceneType::Unknown, false, true},
      {SceneType::Regular, SceneType::Zoom, true, false},
      {SceneType::Regular, SceneType::InventoryZoom, false, false},
      {SceneType::Regular, SceneType::Pager, false, true},
      {SceneType::Zoom, SceneType::Zoom, false, true},
      {SceneType::Zoom, SceneType::InnerZoom, true, false},
      {SceneType::InnerZoom, SceneType::InnerZoom, false, true},
      {SceneType::InnerZoom, SceneType::InventoryZoom, false, false},
      {SceneType::InventoryZoom, SceneType::InventoryZoom, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SceneTypeName(c.own) + " under " + SceneTypeName(c.open));
    Stage stage;
    BarrierJournal barrier;
    stage.scenes.kinds[kRoom] = c.own;
    if (c.open != SceneType::Unknown) (c.opening ? stage.scenes.opening : stage.scenes.opened).insert(c.open);
    // Its only interactable is inactive, so the barrier is open from the start.
    stage.View(*stage.room, "Level/Shelf");
    InteractableParent& parent = stage.room->Find("Level")->AddComponent<InteractableParent>();
    parent.sceneController = &stage.scenes;
    EXPECT_TRUE(parent.allPreInitFinished());

    stage.Tick(2);
    EXPECT_EQ(barrier.fired[&parent], c.fires ? 1 : 0);
    // Once the covering zoom is gone it fires, and only once.
    stage.scenes.opened.clear();
    stage.scenes.opening.clear();
    stage.Tick(2);
    EXPECT_EQ(barrier.fired[&parent], 1);
  }
}

}  // namespace
}  // namespace orvo::interaction_test
