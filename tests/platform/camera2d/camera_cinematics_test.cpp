/*
 * Sends a camera through a list of points and checks where it is, which events fired and what it
 * does once it is handed back. While a cinematic plays it steers the camera in place of the rig's
 * following; when it ends or is stopped, the rig takes up its target again. Positions are compared
 * exactly, which works because the stage turns the rig's smoothing off.
 */
#include "platform/camera2d/camera_cinematics.h"

#include <gtest/gtest.h>

#include <vector>

#include "camera_stage.h"

namespace orvo::camera2d::test {
namespace {

// A camera stage with a cinematic on the rig's own object and a player for the rig to follow. The
// listeners log events in order, and `reachedAt` keeps the camera's position at the moment of each
// arrival. They capture `this`, so a stage must stay where it was built.
struct CinematicStage : CameraStage {
  CinematicStage() {
    cinematics = &rig->gameObject().AddComponent<CameraCinematics>();
    cinematics->onStarted.Add([this] { events.push_back("started"); });
    cinematics->onTargetReached.Add([this](int i) {
      events.push_back("reached " + std::to_string(i));
      reachedAt.push_back(At());
    });
    cinematics->onFinished.Add([this] { events.push_back("finished"); });
    rig->horizontalFollowSmoothness = rig->verticalFollowSmoothness = 0;
    player = &Point("Player", 0, 0);
    rig->AddTarget(*player);
  }
  CameraCinematics* cinematics = nullptr;
  engine::Transform* player = nullptr;
  std::vector<std::string> events;
  std::vector<engine::Vector2> reachedAt;
};

TEST(CameraCinematics, VisitsItsPointsInOrderHoldsThenComesBackAndFinishes) {
  CinematicStage s;
  s.cinematics->AddTarget(s.Point("Clock", 4, 0), 0.5f, EaseType::EaseInOut, 0.25f);
  // The last argument is a zoom of 2, which halves the orthographic size from 2 to 1; the other
  // points leave it out.
  s.cinematics->AddTarget(s.Point("Door", 4, 3), 0.5f, EaseType::Linear, 0.25f, 2);
  s.cinematics->AddTarget(s.Point("Lamp", -2, 3), 0.5f, EaseType::EaseOut, 0.25f);
  s.cinematics->endDuration = 0.5f;
  s.cinematics->Play();
  s.cinematics->Play();  // already playing: nothing
  EXPECT_EQ(s.events, (std::vector<std::string>{"started"}));
  EXPECT_TRUE(s.cinematics->isPlaying());

  // Each point takes 0.5 s to reach and 0.25 s of hold, so legs start at 0, 0.75 and 1.5 s. The
  // runs stop at 0.25 s, on the way, then at 0.65, 1.4 and 2.15 s, each inside a hold.
  s.Run(0.25f);
  EXPECT_GT(s.At().x, 0);
  EXPECT_LT(s.At().x, 4) << "on its way to the first point";
  EXPECT_EQ(s.cinematics->currentTarget(), 0);
  s.Run(0.4f);
  EXPECT_EQ(s.At(), (engine::Vector2{4, 0})) << "holding on the first point";
  s.Run(0.75f);
  EXPECT_EQ(s.At(), (engine::Vector2{4, 3}));
  EXPECT_EQ(s.camera->orthographicSize, 1) << "the second point's zoom";
  s.Run(0.75f);
  EXPECT_EQ(s.At(), (engine::Vector2{-2, 3}));
  EXPECT_EQ(s.events, (std::vector<std::string>{"started", "reached 0", "reached 1", "reached 2"}));
  ASSERT_EQ(s.reachedAt.size(), 3u);
  EXPECT_EQ(s.reachedAt[1], (engine::Vector2{4, 3}));

  // The last hold ends at 2.25 s and the way back takes `endDuration`, 0.5 s, so the cinematic is
  // over at 2.75 s.
  s.Run(0.6f);
  EXPECT_EQ(s.events.back(), "finished");
  EXPECT_FALSE(s.cinematics->isPlaying());
  EXPECT_NEAR(s.At().x, 0, 1e-4) << "back with what it follows";
  EXPECT_EQ(s.camera->orthographicSize, 2);
  s.player->SetPosition({1, 1, 0});
  s.engine.Tick(kFrame);
  EXPECT_EQ(s.At(), (engine::Vector2{1, 1})) << "and following again";
}

TEST(CameraCinematics, AHoldBelowZeroWaitsToBeSentOn) {
  CinematicStage s;
  s.cinematics->AddTarget(s.Point("Stop Point", 5, 5), 0.5f, EaseType::EaseOut, -1);
  s.cinematics->Play();
  s.Run(10);
  EXPECT_TRUE(s.cinematics->isPlaying());
  EXPECT_EQ(s.At(), (engine::Vector2{5, 5}));
  // Moves the player during the hold so that its new place shows up only after `Stop`, when one
  // tick brings the camera to it.
  s.player->SetPosition({9, 9, 0});
  s.Run(1);
  EXPECT_EQ(s.At(), (engine::Vector2{5, 5})) << "what it follows waits";

  // A point added while it holds, then on to it.
  s.cinematics->AddTarget(s.Point("Window", -5, 5), 0.5f, EaseType::Linear, -1);
  s.cinematics->GoToNextTarget();
  s.Run(0.5f);
  EXPECT_EQ(s.At(), (engine::Vector2{-5, 5}));
  EXPECT_EQ(s.cinematics->currentTarget(), 1);
  // Stopping skips the way back but still reports "finished", so listeners that undo something at
  // the end are called either way.
  s.cinematics->Stop();
  EXPECT_FALSE(s.cinematics->isPlaying());
  EXPECT_EQ(s.events, (std::vector<std::string>{"started", "reached 0", "reached 1", "finished"}));
  s.engine.Tick(kFrame);
  EXPECT_EQ(s.At(), (engine::Vector2{9, 9}));
  s.cinematics->Stop();
  EXPECT_EQ(s.events.size(), 4u) << "stopping a stopped cinematic tells nothing";
}

TEST(CameraCinematics, WithNoPointsItDoesNotStartAndClearedPointsSendItBack) {
  CinematicStage s;
  s.cinematics->Play();
  EXPECT_FALSE(s.cinematics->isPlaying());
  EXPECT_TRUE(s.events.empty());
  s.cinematics->AddTarget(s.Point("Far", 8, 0), 1, EaseType::Linear, -1);
  s.cinematics->Play();
  s.Run(0.5f);
  // Clears the list half way through a one-second move. With `endDuration` at 0 the return takes
  // no time, so a single tick finishes it.
  s.cinematics->ClearTargets();
  s.cinematics->endDuration = 0;
  s.engine.Tick(kFrame);
  EXPECT_FALSE(s.cinematics->isPlaying());
  EXPECT_EQ(s.events.back(), "finished");
}

TEST(CameraCinematics, KeepsToTheBoundsOnlyWhenAskedAndShowsItsLetterbox) {
  CinematicStage s;
  s.rig->useBounds = true;
  s.rig->bounds = {{-10, -5}, {10, 5}};
  s.cinematics->AddTarget(s.Point("Outside", 30, 0), 0.1f, EaseType::Linear, -1);
  s.cinematics->letterboxAmount = 0.2f;
  s.cinematics->Play();
  s.Run(0.5f);
  EXPECT_EQ(s.At().x, 30);
  EXPECT_FLOAT_EQ(s.cinematics->letterbox(), 0.2f);
  // Switched on during the endless hold, the limit applies from the next tick and pulls the view's
  // right edge back to 10, though the point lies at 30.
  s.cinematics->useNumericBoundaries = true;
  s.engine.Tick(kFrame);
  EXPECT_NEAR(s.rig->viewRect().max.x, 10, 1e-4);
  s.cinematics->Stop();
  EXPECT_EQ(s.cinematics->letterbox(), 0);
}

}  // namespace
}  // namespace orvo::camera2d::test
