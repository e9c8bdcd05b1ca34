// The main camera is the one on the object named "Main Camera": the loaded scenes' first, then the
// keep-alive scene's; cameras that are off do not count.
#include "platform/engine/main_camera.h"

#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"

namespace orvo::engine {
namespace {

TEST(MainCamera, IsTheFirstLiveCameraNamedSo) {
  Engine engine;
  EXPECT_EQ(FindMainCamera(engine), nullptr);
  EXPECT_EQ(FindFirstCamera(engine), nullptr);

  Camera& kept = engine.scenes().keepAliveScene().CreateObject("Main Camera").AddComponent<Camera>();
  Scene& zoom = engine.scenes().CreateScene("Zoom");
  Camera& close = zoom.CreateObject("Camera").AddComponent<Camera>();
  EXPECT_EQ(FindMainCamera(engine), &kept) << "the keep-alive scene's, with no other";
  EXPECT_EQ(FindFirstCamera(engine), &close) << "the loaded scenes come first";

  Scene& room = engine.scenes().CreateScene("Room");
  GameObject& off = room.CreateObject("Main Camera");
  off.AddComponent<Camera>().SetEnabled(false);
  Camera& main = room.CreateObject("Main Camera").AddComponent<Camera>();
  EXPECT_EQ(FindMainCamera(engine), &main) << "a camera that is off does not count";
  off.SetActive(false);
  main.gameObject().SetActive(false);
  EXPECT_EQ(FindMainCamera(engine), &kept);
}

}  // namespace
}  // namespace orvo::engine
