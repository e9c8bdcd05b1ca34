/*
 * Builds a scene in code, without content files, that holds a camera with a rig on it, and lets a
 * test place points and run time. The constructor sets the screen size before it makes the camera,
 * and Run then ticks the engine in equal frames.
 */
#pragma once
// A camera rig and a few points in one scene, for the camera tests.
#include "platform/camera2d/camera_cinematics.h"
#include "platform/camera2d/camera_rig2d.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

namespace orvo::camera2d::test {

constexpr float kFrame = 1.0f / 60;

struct CameraStage {
  CameraStage() {
    engine.application().SetScreenSize({1600, 900});  // 16 : 9
    scene = &engine.scenes().CreateScene("Room");
    engine::GameObject& cameraObject = scene->CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->orthographicSize = 2;
    rig = &cameraObject.AddComponent<CameraRig2D>();
  }

  // The transform belongs to the scene, so the reference is good only while the stage lives.
  engine::Transform& Point(const char* name, float x, float y) {
    engine::GameObject& o = scene->CreateObject(name);
    o.transform().SetPosition({x, y, 0});
    return o.transform();
  }

  void Run(float seconds, float frame = kFrame) {
    for (int i = 0, n = static_cast<int>(seconds / frame + 0.5f); i < n; ++i) engine.Tick(frame);
  }

  engine::Vector2 At() const { return rig->transform().position().xy(); }

  // Owns the scene and its objects; the pointers below only borrow from it.
  engine::Engine engine;
  engine::Scene* scene = nullptr;
  engine::Camera* camera = nullptr;
  CameraRig2D* rig = nullptr;
};

}  // namespace orvo::camera2d::test
