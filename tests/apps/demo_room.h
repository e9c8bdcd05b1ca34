#pragma once
// Where the sample game's room puts its lamp on the screen, read from the room's scene file: the
// tests of pictures and of the window look there, and click there.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/math.h"
#include "platform/render/letterbox.h"
#include "platform/render/picture.h"

namespace orvo::play {

struct DemoRoom {
  std::filesystem::path content;
  engine::Vector2 camera;
  float orthographicSize = 5;
  engine::Vector2 lamp;      // world position
  engine::Vector2 lampSize;  // world units
  std::string lampPicture;
  std::string background;

  static DemoRoom Read(const std::filesystem::path& content) {
    std::ifstream in(content / "Assets/Demo/Scenes/Room.scene");
    const nlohmann::json scene = nlohmann::json::parse(in);
    DemoRoom room;
    room.content = content;
    for (const auto& object : scene.at("objects")) {
      if (object.at("name") == "Main Camera") {
        room.camera = {object.at("position")[0], object.at("position")[1]};
        for (const auto& c : object.at("components"))
          if (c.at("type") == "Camera") room.orthographicSize = c.value("orthographicSize", 5.0f);
      }
      if (object.at("name") == "Background")
        room.background = object.at("components")[0].at("sprite").get<std::string>();
      if (object.at("name") != "Room") continue;
      for (const auto& child : object.at("children")) {
        if (child.at("name") != "Lamp1") continue;
        room.lamp = {child.at("position")[0], child.at("position")[1]};
        for (const auto& c : child.at("components"))
          if (c.at("type") == "SpriteRenderer") {
            room.lampPicture = c.at("sprite").get<std::string>();
            room.lampSize = {c.at("size")[0], c.at("size")[1]};
          }
      }
    }
    if (room.lampPicture.empty() || room.background.empty())
      throw std::runtime_error("the sample room has no lamp picture or background");
    return room;
  }

  // A world point as a point of the 1920 x 1080 reference screen, from the top left.
  engine::Vector2 OnScreen(engine::Vector2 world) const {
    const float pixelsPerUnit = 1080 / (2 * orthographicSize);
    return {960 + (world.x - camera.x) * pixelsPerUnit, 540 - (world.y - camera.y) * pixelsPerUnit};
  }
  // The point of the lamp's picture at the fraction (u, v) of it from its top left.
  engine::Vector2 LampPoint(float u, float v) const {
    return OnScreen({lamp.x + (u - 0.5f) * lampSize.x, lamp.y + (0.5f - v) * lampSize.y});
  }
  // In a window (or picture) of another size, letterboxed.
  static engine::Vector2 InOutput(engine::Vector2 reference, int width, int height) {
    const render::Letterbox box = render::Letterbox::Fit({1920, 1080}, width, height);
    return {static_cast<float>(box.area().x) + reference.x * box.scale(),
            static_cast<float>(box.area().y) + reference.y * box.scale()};
  }
  // The colour of a content picture at the fraction (u, v) of it.
  render::Rgba ColourOf(const std::string& picture, float u, float v) const {
    const render::Picture p = render::Picture::LoadPng(content / picture);
    return p.At(static_cast<int>(u * static_cast<float>(p.width())),
                static_cast<int>(v * static_cast<float>(p.height())));
  }
};

}  // namespace orvo::play
