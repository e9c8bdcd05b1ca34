#pragma once
// What one frame shows, in drawing order, worked out from the engine without drawing anything.
//
// Cameras draw from the lowest depth up (on equal depth the earlier camera first: the reverse of
// the order presses try them, so what is drawn on top takes the press). Through each camera, the
// active sprites of every loaded scene that fall inside its viewport, ordered by sorting layer
// (the game's list, back to front), then sortingOrder, then distance (the farthest first), then
// scene and hierarchy order; then the UI of the canvases that name that camera. Last, the UI of
// the overlay canvases. UI elements go by their canvas's sortingOrder, then scene and hierarchy
// order; their alpha is multiplied by every canvas group above them. A skeletal graphic is UI too:
// the pictures of its skeleton's slots, in the skeleton's draw order.
//
// A sprite's alpha is its colour's times what its material's fade amount leaves (see
// sprite_material.h). A video player beside a sprite renderer shows, while it plays or is paused,
// a placeholder over the sprite (no frame is decoded): a dark screen, a block that crosses it once
// a second of the video's time and a bar along the bottom as long as the part played. Particles are
// drawn through each camera over its sprites, as squares of their size and colour that fade out
// over their life. The screen fades cover everything, last, by their sortingOrder.
#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/letterbox.h"

namespace orvo::engine {
class Camera;
class Component;
class Engine;
class ParticleSystem;
class ScreenFade;
class SpriteRenderer;
class Text;
class VideoPlayer;
struct TextLabel;
}  // namespace orvo::engine

namespace orvo::skeletal {
class SkeletonGraphic;
}  // namespace orvo::skeletal

namespace orvo::render {

struct PictureDraw {
  const engine::Component* source = nullptr;  // the SpriteRenderer or Image
  // Its content path; empty fills the rectangle with the colour.
  const std::string* picture = nullptr;
  ScreenRect rect;
  float angle = 0;  // degrees, clockwise on the screen, about the rectangle's centre
  bool flipX = false;
  bool flipY = false;
  engine::Color color;
  ScreenRect clip;  // the camera's viewport, or the whole screen
};

struct TextDraw {
  const engine::TextLabel* source = nullptr;
  bool markup = false;  // a rich text: its tags are not drawn
  ScreenRect rect;
  engine::Color color;
  ScreenRect clip;
};

using DrawItem = std::variant<PictureDraw, TextDraw>;

class DrawList {
 public:
  // The sorting layers from the back to the front; a sprite naming another layer is drawn in
  // "Default" (with a warning, once per layer name).
  explicit DrawList(std::vector<std::string> sortingLayers = {"Default"});

  // The items of the engine's current state; they point into its components, so they are good
  // until the engine runs again.
  const std::vector<DrawItem>& Collect(engine::Engine& engine);
  const std::vector<DrawItem>& items() const { return items_; }

 private:
  int LayerIndex(const std::string& name, const engine::Component& source);
  // The pictures of a skeletal graphic's slots, over the rectangle of its skeleton as scaled.
  void AddSkeleton(const skeletal::SkeletonGraphic& graphic, float alpha, const ScreenRect& clip);

  // A sprite's place in the world, the same through every camera.
  struct SpriteEntry {
    const engine::SpriteRenderer* renderer;
    engine::Vector3 position;
    engine::Vector2 size;  // world units
    float angle;
    bool flipX, flipY;
    int layer;
    std::size_t order;  // scene, then hierarchy
    const engine::VideoPlayer* video = nullptr;  // showing on it
  };
  struct UiEntry {
    const engine::Component* element;
    const engine::Camera* camera;  // null: an overlay canvas
    int sortingOrder;
    float alpha;
    std::size_t order;
  };
  // Of one camera.
  struct Visible {
    const SpriteEntry* sprite;
    float distance;
    PictureDraw draw;
  };

  std::vector<std::string> sortingLayers_;
  int defaultLayer_ = 0;
  std::vector<std::string> warnedLayers_;
  std::vector<DrawItem> items_;
  // The pictures items point at that no component holds as a string (skeleton slots').
  std::deque<std::string> pictures_;
  // Kept between frames for their room.
  std::vector<SpriteEntry> sprites_;
  std::vector<UiEntry> ui_;
  std::vector<Visible> visible_;
  std::vector<const engine::Camera*> cameras_;
  std::vector<const engine::VideoPlayer*> videos_;
  std::vector<const engine::ParticleSystem*> particles_;
  std::vector<const engine::ScreenFade*> fades_;

  void AddVideoFrame(const PictureDraw& screen, const engine::VideoPlayer& video);
  void AddParticles(const engine::Camera& camera, const ScreenRect& clip, engine::ScreenSize screen);
};

}  // namespace orvo::render
