#pragma once
// A small world to draw: an engine on a 200x100 screen whose camera shows 10 pixels a unit
// (world x, y lands at pixel 100 + 10x, 50 - 10y from the top left), plain-coloured pictures
// written into a temporary content folder, and scenes built by hand.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/ui.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/render/picture.h"
#include "support/temp_folder.h"

namespace orvo::render::test {

inline constexpr Rgba kBlack{0, 0, 0, 255};
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};

// Builds a scene file's objects with a function of the test's, so scenes load with a path.
class FunctionBuilder : public engine::SceneBuilder {
 public:
  std::map<std::string, std::function<void(engine::Scene&)>> scenes;
  void Build(engine::Scene& scene, const std::filesystem::path&) override {
    if (const auto found = scenes.find(scene.path()); found != scenes.end()) found->second(scene);
  }
};

struct Stage {
  Stage() {
    engine.application().SetScreenSize({200, 100});
    engine.scenes().SetBuilder(&builder);
    Camera(scene, "Camera", {0, 0, -10}, 0);
  }

  // A picture of one colour (or a `left` and `right` half, or a `top` and `bottom` half).
  std::string Paint(const std::string& name, int width, int height, Rgba colour) {
    Picture picture(width, height, colour);
    return Save(name, picture);
  }
  std::string PaintHalves(const std::string& name, bool sideBySide, Rgba first, Rgba second) {
    Picture picture(sideBySide ? 4 : 2, sideBySide ? 2 : 4, first);
    if (sideBySide) {
      picture.Fill(2, 0, 2, 2, second);
    } else {
      picture.Fill(0, 2, 2, 2, second);
    }
    return Save(name, picture);
  }
  std::string Save(const std::string& name, const Picture& picture) {
    const std::string path = "Assets/" + name + ".png";
    std::filesystem::create_directories(content.path() / "Assets");
    picture.SavePng(content.path() / path);
    return path;
  }

  // A scene file for the builder to fill.
  void Write(const std::string& scenePath) { content.Write(scenePath, "{}"); }

  engine::Camera& Camera(engine::Scene& in, const std::string& name, engine::Vector3 position, float depth) {
    engine::GameObject& object = in.CreateObject(name);
    object.transform().SetPosition(position);
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.depth = depth;
    return camera;
  }

  engine::SpriteRenderer& Sprite(engine::GameObject& object, const std::string& picture, engine::Vector2 size) {
    engine::SpriteRenderer& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = picture;
    sprite.size = size;
    return sprite;
  }
  engine::SpriteRenderer& Sprite(const std::string& name, engine::Vector3 position, const std::string& picture,
                                 engine::Vector2 size = {1, 1}) {
    engine::GameObject& object = scene.CreateObject(name);
    object.transform().SetPosition(position);
    return Sprite(object, picture, size);
  }

  // The frame as it is now, at the screen's size or another.
  Picture Draw(int width = 0, int height = 0) {
    OffscreenRenderer renderer(engine, settings, width, height);
    return renderer.Capture();
  }

  orvo::test::TempFolder content{"orvo-render"};
  FunctionBuilder builder;
  engine::Engine engine{engine::EngineOptions{content.path(), {}}};
  engine::Scene& scene = engine.scenes().CreateScene("Stage");
  RenderSettings settings;
};

}  // namespace orvo::render::test
