// Path queries and mesh building on an area of 200 corners with 10 holes, and the frame of a room
// in which one agent walks while the camera follows it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/camera2d/camera_rig2d.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_area.h"

namespace {

using orvo::engine::Vector2;
using orvo::navigation::AreaPolygon;

// A wavy outline of 150 corners around a 40 × 20 room, and ten holes of five corners each in two
// rows: 200 corners in all.
std::vector<AreaPolygon> BusyArea() {
  AreaPolygon room;
  const int outline = 150;
  for (int i = 0; i < outline; ++i) {
    const double a = 2 * std::numbers::pi * i / outline;
    const double wobble = 1 + 0.04 * std::sin(9 * a);
    room.points.push_back({static_cast<float>(21 * std::cos(a) * wobble), static_cast<float>(11 * std::sin(a) * wobble)});
  }
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 5; ++col) {
      std::vector<Vector2> hole;
      const float cx = -13 + 6.5f * col + (row ? 3 : 0);
      const float cy = row ? 3.5f : -3.5f;
      for (int k = 0; k < 5; ++k) {
        const double a = 2 * std::numbers::pi * k / 5;
        hole.push_back({cx + static_cast<float>(1.6 * std::cos(a)), cy + static_cast<float>(1.6 * std::sin(a))});
      }
      room.holes.push_back(hole);
    }
  }
  return {room};
}

void BM_NavMeshPathQuery(benchmark::State& state) {
  const orvo::navigation::NavMesh mesh(BusyArea());
  // From the lower row's first hole's height to the upper row's last: across both rows.
  orvo::navigation::NavigationPath path;
  for (auto _ : state) {
    path = mesh.FindPath({-18, -3.5f}, {18, 3.5f});
    benchmark::DoNotOptimize(path);
  }
  state.counters["corners"] = static_cast<double>(path.corners.size());
  state.counters["triangles"] = static_cast<double>(mesh.triangleCount());
}
BENCHMARK(BM_NavMeshPathQuery)->Unit(benchmark::kMicrosecond);

void BM_NavMeshBuild(benchmark::State& state) {
  const std::vector<AreaPolygon> area = BusyArea();
  for (auto _ : state) {
    orvo::navigation::NavMesh mesh(area);
    benchmark::DoNotOptimize(mesh);
  }
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMicrosecond);

// One frame of a room where the only thing going on is one agent walking, followed by the camera.
void BM_IdleFrameWithOneWalkingAgent(benchmark::State& state) {
  orvo::engine::Engine engine;
  orvo::engine::Scene& scene = engine.scenes().CreateScene("Room");
  auto& area = scene.CreateObject("Floor").AddComponent<orvo::navigation::NavigationArea>();
  area.SetPolygons(BusyArea());
  orvo::engine::GameObject& player = scene.CreateObject("Player");
  player.transform().SetPosition({-19, 0, 0});
  auto& agent = player.AddComponent<orvo::navigation::NavigationAgent>();
  agent.SetArea(&area);
  orvo::engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.AddComponent<orvo::engine::Camera>();
  cameraObject.AddComponent<orvo::camera2d::CameraRig2D>().AddTarget(player.transform());
  bool east = true;
  for (auto _ : state) {
    if (!agent.isMoving()) {
      agent.SetDestination({east ? 19.0f : -19.0f, 0});
      east = !east;
    }
    engine.Tick(1.0f / 60);
  }
}
BENCHMARK(BM_IdleFrameWithOneWalkingAgent)->Unit(benchmark::kMicrosecond);

}  // namespace
