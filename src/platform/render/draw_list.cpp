/*
 * Turns the components of the loaded scenes into one flat list of draw items, in two passes.
 * Collect first walks the scenes once and sorts what it finds into member vectors: sprites with
 * values that hold for any camera, UI elements, videos, particles and fades. It then projects
 * sprites and particles through the cameras in turn and appends to items_, so the order of the
 * appends is the drawing order. The helpers lean on that sequence: they read vectors the walk has
 * filled and divide by a camera size the loop has already checked.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeinfo>
#include <utility>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_fade.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/ui.h"
#include "platform/engine/video_player.h"
#include "platform/log/log.h"
#include "platform/skeletal/skeleton_components.h"

namespace orvo::render {
namespace {

using engine::Camera;
using engine::Canvas;
using engine::CanvasGroup;
using engine::Component;
using engine::GameObject;
using engine::Image;
using engine::ParticleSystem;
using engine::ScreenFade;
using engine::SpriteRenderer;
using engine::RichText;
using engine::Text;
using skeletal::SkeletonGraphic;
using engine::VideoPlayer;

// What a plain rectangle points to as its picture.
const std::string kNoPicture;

// The drawing components are final classes: comparing the exact type is all a cast needs, and
// far cheaper than a dynamic_cast through every component of every object each frame.
template <class T>
const T* As(const Component& component) {
  return typeid(component) == typeid(T) ? static_cast<const T*>(&component) : nullptr;
}

// The walk starts at the object itself, so a group on it counts too. Two enabled groups of 0.5 on
// the way up give 0.25; a disabled group leaves the product as it is.
float GroupAlpha(const GameObject& object) {
  float alpha = 1;
  for (const GameObject* o = &object; o; o = o->parent())
    for (const CanvasGroup* group : o->GetComponents<CanvasGroup>())
      if (group->enabled()) alpha *= group->alpha;
  return alpha;
}

// Screen angles turn clockwise, the world's counter-clockwise.
float ScreenAngle(const engine::Transform& transform) {
  const engine::Quaternion rotation = transform.rotation();
  if (rotation.x == 0 && rotation.y == 0 && rotation.z == 0) return 0;
  const float z = rotation.EulerAngles().z;
  // A zero angle stays a plain 0 instead of becoming negative zero.
  return z == 0 ? 0 : -z;
}

// Seen along the camera's axis, an object turned half round about y (or x) shows its back: the
// mirror image of its picture. So a turn that mirrors draws the picture flipped, at the angle the
// object's x axis then points to.
struct Turn {
  float angle = 0;
  bool mirrored = false;
};
// The sign of the cross product of the turned x and y axes, as seen on the screen, tells front
// from back. Half a turn about y gives axes (-1, 0) and (0, 1), product -1: mirrored at angle 0.
// Half a turn about x gives (1, 0) and (0, -1), also -1: mirrored at 180 degrees, which together
// amount to an upside-down flip.
Turn SpriteTurn(const engine::Transform& transform) {
  const engine::Quaternion rotation = transform.rotation();
  if (rotation.x == 0 && rotation.y == 0) return {ScreenAngle(transform), false};
  const engine::Vector3 ax = rotation.Rotate({1, 0, 0});
  const engine::Vector3 ay = rotation.Rotate({0, 1, 0});
  if (ax.x * ay.y - ax.y * ay.x >= 0) return {ScreenAngle(transform), false};
  // The x axis is negated because the horizontal flip already reverses it; without that, a picture
  // turned about y would come out upside down. Rounding noise below a thousandth of a degree
  // becomes 0, which lets Overlaps test the exact rectangle.
  const float degrees = std::atan2(-ax.y, -ax.x) * 180 / std::numbers::pi_v<float>;
  return {std::fabs(degrees) < 1e-3f ? 0 : -degrees, true};
}

// Rectangles that only touch the clip's edge do not overlap. For a turned one the test is
// generous: a 6 by 8 rectangle is tested as a square of half-side 5, so it may keep an item that
// lies just outside but does not drop one that shows.
bool Overlaps(const ScreenRect& rect, float angle, const ScreenRect& clip) {
  float left = rect.x, top = rect.y, right = rect.x + rect.width, bottom = rect.y + rect.height;
  if (angle != 0) {
    // Any turn stays inside the circle through the corners.
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    const float radius = std::hypot(rect.width, rect.height) / 2;
    left = cx - radius, right = cx + radius, top = cy - radius, bottom = cy + radius;
  }
  return right > clip.x && bottom > clip.y && left < clip.x + clip.width && top < clip.y + clip.height;
}

engine::Color WithAlpha(engine::Color color, float alpha) {
  color.a *= alpha;
  return color;
}

}  // namespace

// LayerIndex needs a "Default" to fall back on, so a list without one gets it at the front, behind
// the other layers. With it present, its place in the given list is kept.
DrawList::DrawList(std::vector<std::string> sortingLayers) : sortingLayers_(std::move(sortingLayers)) {
  const auto at = std::find(sortingLayers_.begin(), sortingLayers_.end(), "Default");
  if (at == sortingLayers_.end()) {
    sortingLayers_.insert(sortingLayers_.begin(), "Default");
    defaultLayer_ = 0;
  } else {
    defaultLayer_ = static_cast<int>(at - sortingLayers_.begin());
  }
}

int DrawList::LayerIndex(const std::string& name, const Component& source) {
  const auto at = std::find(sortingLayers_.begin(), sortingLayers_.end(), name);
  if (at != sortingLayers_.end()) return static_cast<int>(at - sortingLayers_.begin());
  // Collect asks for the layer of every gathered sprite on each call, so without this memory one
  // wrong name would log a warning every frame.
  if (std::find(warnedLayers_.begin(), warnedLayers_.end(), name) == warnedLayers_.end()) {
    warnedLayers_.push_back(name);
    log::Warning("The sorting layer `" + name + "` of `" + source.gameObject().Path() +
                 "` is not one of the game's sorting layers (game.json `sortingLayers`); it is drawn in `Default`.");
  }
  return defaultLayer_;
}

// The returned reference is to items_ itself, so the next call empties and refills the list a
// caller may still hold.
const std::vector<DrawItem>& DrawList::Collect(engine::Engine& engine) {
  items_.clear();
  pictures_.clear();
  const engine::ScreenSize screen = engine.application().screen();
  const float width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
  const ScreenRect wholeScreen{0, 0, width, height};

  std::vector<SpriteEntry>& sprites = sprites_;
  std::vector<UiEntry>& ui = ui_;
  std::vector<const Camera*>& cameras = cameras_;
  sprites.clear();
  ui.clear();
  cameras.clear();
  videos_.clear();
  particles_.clear();
  fades_.clear();
  // One counter runs through all scenes, so it gives sprites a unique rank for breaking ties.
  std::size_t order = 0;
  // The keep-alive scene is visited first, so on equal sorting its objects get the lower ranks and
  // are drawn behind those of the loaded scenes.
  std::vector<engine::Scene*> scenes{&engine.scenes().keepAliveScene()};
  for (engine::Scene* scene : engine.scenes().loadedScenes()) scenes.push_back(scene);
  for (const engine::Scene* scene : scenes) {
    scene->VisitObjects(false, [&](const GameObject& object) {
      for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const auto* camera = As<Camera>(*component)) {
          cameras.push_back(camera);
        } else if (const auto* sprite = As<SpriteRenderer>(*component)) {
          const engine::Transform& transform = object.transform();
          const engine::Vector3 scale = transform.lossyScale();
          const Turn turn = SpriteTurn(transform);
          // The size takes the scale's absolute value and its sign goes into the flips, where each
          // cause toggles the last. With flipX set, scale.x of -2 and no mirroring turn, the two
          // cancel: the picture is drawn unflipped at twice its width.
          sprites.push_back({sprite, transform.position(),
                             {sprite->size.x * std::fabs(scale.x), sprite->size.y * std::fabs(scale.y)}, turn.angle,
                             (sprite->flipX != (scale.x < 0)) != turn.mirrored, sprite->flipY != (scale.y < 0),
                             LayerIndex(sprite->sortingLayer, *sprite), order++});
        } else if (As<Image>(*component) || As<Text>(*component) || As<RichText>(*component) ||
                   As<SkeletonGraphic>(*component)) {
          // An element without a canvas counts as overlay UI with sorting order 0. A canvas whose
          // camera is inactive hides its elements; they do not fall back to the overlay.
          const Canvas* canvas = object.GetComponentInParent<Canvas>();
          if (canvas && !canvas->enabled()) continue;
          const Camera* camera = canvas ? canvas->worldCamera.Get() : nullptr;
          if (camera && !camera->isActiveAndEnabled()) continue;
          ui.push_back({component.get(), camera, canvas ? canvas->sortingOrder : 0, GroupAlpha(object), order++});
        } else if (const auto* video = As<VideoPlayer>(*component)) {
          if (video->clip() && (video->isPlaying() || video->isPaused())) videos_.push_back(video);
        } else if (const auto* particles = As<ParticleSystem>(*component)) {
          if (particles->particleCount() > 0) particles_.push_back(particles);
        } else if (const auto* fade = As<ScreenFade>(*component)) {
          if (fade->opacity() > 0) fades_.push_back(fade);
        }
      }
      return true;
    });
  }
  // Videos are matched to sprites only after the walk, since either component may come first on
  // its object. If several videos show on one object, the last one gathered wins.
  for (const VideoPlayer* video : videos_)
    for (SpriteEntry& sprite : sprites)
      if (&sprite.renderer->gameObject() == &video->gameObject()) sprite.video = video;
  // The sort must be stable: elements with equal sortingOrder keep the order of the walk, which
  // puts later ones on top.
  std::stable_sort(ui.begin(), ui.end(),
                   [](const UiEntry& a, const UiEntry& b) { return a.sortingOrder < b.sortingOrder; });

  // Called once for each camera drawn and once with null for the overlay. The entries are already
  // sorted, so picking out one camera's keeps their order.
  const auto addUi = [&](const Camera* camera, const ScreenRect& clip) {
    for (const UiEntry& entry : ui) {
      if (entry.camera != camera) continue;
      const engine::Transform& transform = entry.element->transform();
      const engine::Vector3 position = transform.position();
      const engine::Vector3 scale = transform.lossyScale();
      if (const auto* graphic = As<SkeletonGraphic>(*entry.element)) {
        AddSkeleton(*graphic, entry.alpha, clip);
        continue;
      }
      const auto* image = As<Image>(*entry.element);
      const auto* rich = As<RichText>(*entry.element);
      const engine::TextLabel* text = rich ? static_cast<const engine::TextLabel*>(rich) : As<Text>(*entry.element);
      engine::Vector2 size = image ? image->size : text->size;
      // A size of zero both ways means the whole screen, and the scale still applies: on an 800 by
      // 600 screen a scale of 0.5 gives 400 by 300.
      if (size.x == 0 && size.y == 0) size = {width, height};
      size = {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
      // UI positions are pixels from the screen's centre with y up, while rectangles start at the
      // top left with y down. On an 800 by 600 screen, a 200 by 100 element at (100, 50) starts at
      // (400, 200). The camera's position and zoom play no part; it only supplies the clip.
      const ScreenRect rect{width / 2 + position.x - size.x / 2, height / 2 - position.y - size.y / 2, size.x, size.y};
      if (image) {
        const engine::Color color = WithAlpha(image->color, entry.alpha);
        if (color.a <= 0) continue;
        PictureDraw draw;
        draw.source = image;
        draw.picture = &image->sprite;
        draw.rect = rect;
        draw.angle = ScreenAngle(transform);
        draw.color = color;
        draw.clip = clip;
        if (Overlaps(rect, draw.angle, clip)) items_.push_back(draw);
      } else {
        const engine::Color color = WithAlpha(text->color, entry.alpha);
        if (color.a <= 0 || text->text.empty()) continue;
        items_.push_back(TextDraw{text, rich != nullptr, rect, color, clip});
      }
    }
  };

  // The reverse of the order presses try them in (PointerInput::Cameras): what is drawn on top
  // takes the press.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  std::vector<Visible>& visible = visible_;
  for (const Camera* camera : cameras) {
    const engine::ViewportRect& viewport = camera->viewport;
    // Viewports are fractions of the screen measured from the bottom, so y is turned over: on a
    // 600 pixel high screen, y 0.5 with height 0.5 gives a clip from 0 to 300, the upper half.
    const ScreenRect clip{viewport.x * width, height - (viewport.y + viewport.height) * height, viewport.width * width,
                          viewport.height * height};
    // This keeps the divisions by orthographicSize, here and in AddParticles, away from zero; the
    // negated comparison also rejects NaN. A camera skipped here does not draw its canvases
    // either.
    if (clip.width <= 0 || clip.height <= 0 || !(camera->orthographicSize > 0)) continue;
    // orthographicSize is half the height seen, so a 600 pixel viewport at size 5 has 60 pixels to
    // the unit.
    const float pixelsPerUnit = clip.height / (2 * camera->orthographicSize);
    const float eye = camera->transform().position().z;

    // The entries point into sprites, which must not grow from here on, or the pointers would
    // dangle.
    visible.clear();
    for (const SpriteEntry& sprite : sprites) {
      const SpriteRenderer& renderer = *sprite.renderer;
      const float alpha = renderer.material.DrawnAlpha(renderer.color.a);
      if (renderer.sprite.empty() || alpha <= 0 || sprite.size.x <= 0 || sprite.size.y <= 0) continue;
      const engine::Vector2 centre = engine::WorldToScreen(*camera, sprite.position.xy(), screen);
      const float w = sprite.size.x * pixelsPerUnit, h = sprite.size.y * pixelsPerUnit;
      PictureDraw draw;
      draw.source = &renderer;
      draw.picture = &renderer.sprite;
      draw.rect = {centre.x - w / 2, height - centre.y - h / 2, w, h};
      draw.angle = sprite.angle;
      draw.flipX = sprite.flipX;
      draw.flipY = sprite.flipY;
      draw.color = renderer.color;
      draw.color.a = alpha;
      draw.clip = clip;
      // The distance only orders the sprites: one with a negative distance is still drawn. With
      // the camera at z -10, a sprite at z 5 is 15 away and goes before one at z 0, which is 10
      // away.
      if (Overlaps(draw.rect, draw.angle, clip)) visible.push_back({&sprite, sprite.position.z - eye, draw});
    }
    // The unique order settles the last tie, so a plain sort gives the same result every frame and
    // equal sprites do not swap places.
    std::sort(visible.begin(), visible.end(), [](const Visible& a, const Visible& b) {
      const SpriteEntry& x = *a.sprite;
      const SpriteEntry& y = *b.sprite;
      if (x.layer != y.layer) return x.layer < y.layer;
      const int orderX = x.renderer->sortingOrder, orderY = y.renderer->sortingOrder;
      if (orderX != orderY) return orderX < orderY;
      if (a.distance != b.distance) return a.distance > b.distance;
      return x.order < y.order;
    });
    // A video's frame follows its own sprite at once, so sprites later in the order can still
    // cover it.
    for (const Visible& v : visible) {
      items_.push_back(v.draw);
      if (v.sprite->video) AddVideoFrame(v.draw, *v.sprite->video);
    }
    AddParticles(*camera, clip, screen);
    addUi(camera, clip);
  }
  addUi(nullptr, wholeScreen);

  std::stable_sort(fades_.begin(), fades_.end(),
                   [](const ScreenFade* a, const ScreenFade* b) { return a->sortingOrder < b->sortingOrder; });
  for (const ScreenFade* fade : fades_) {
    PictureDraw draw;
    draw.source = fade;
    draw.picture = &fade->sprite;
    draw.rect = wholeScreen;
    draw.color = fade->color;
    // The fade's opacity replaces the colour's own alpha; the two are not multiplied.
    draw.color.a = fade->opacity();
    draw.clip = wholeScreen;
    items_.push_back(draw);
  }
  return items_;
}

void DrawList::AddSkeleton(const SkeletonGraphic& graphic, float alpha, const ScreenRect& clip) {
  const engine::Color color = WithAlpha(graphic.color, alpha);
  if (!graphic.valid() || color.a <= 0) return;
  const skeletal::Skeleton& skeleton = graphic.skeleton();
  const engine::Transform& transform = graphic.transform();
  const engine::Vector3 position = transform.position();
  const engine::Vector3 scale = transform.lossyScale();
  const engine::ScreenSize screen = graphic.engine().application().screen();
  const float width = skeleton.data().width * std::fabs(skeleton.scaleX * scale.x);
  const float height = skeleton.data().height * std::fabs(skeleton.scaleY * scale.y);
  const Turn turn = SpriteTurn(transform);
  // Every slot shows its picture over the skeleton's whole rectangle, in draw order: the skeleton
  // has no bones that move them apart.
  for (const std::string& slot : skeleton.data().slots) {
    const std::string_view picture = skeleton.Attachment(slot);
    if (picture.empty()) continue;
    PictureDraw draw;
    draw.source = &graphic;
    // The item needs a pointer to a string, but the skeleton gives only a view, so the text is
    // copied. The deque keeps earlier elements in place as it grows; in a vector, growth would
    // leave earlier items pointing at freed memory.
    draw.picture = &pictures_.emplace_back(picture);
    draw.rect = {static_cast<float>(screen.width) / 2 + position.x - width / 2,
                 static_cast<float>(screen.height) / 2 - position.y - height / 2, width, height};
    draw.angle = turn.angle;
    // As for sprites, each cause toggles the flip: a negative drawn skeleton scale and a negative
    // object scale cancel out.
    draw.flipX = ((skeleton.drawnScaleX() < 0) != (scale.x < 0)) != turn.mirrored;
    draw.flipY = (skeleton.drawnScaleY() < 0) != (scale.y < 0);
    draw.color = color;
    draw.clip = clip;
    if (Overlaps(draw.rect, draw.angle, clip)) items_.push_back(draw);
  }
}

void DrawList::AddVideoFrame(const PictureDraw& screen, const VideoPlayer& video) {
  const ScreenRect& r = screen.rect;
  const float alpha = screen.color.a;
  // Each part starts as a copy of the sprite's draw, which gives it the same angle and clip, and
  // its alpha is scaled by the sprite's, so the placeholder fades along with it.
  const auto add = [&](ScreenRect rect, engine::Color color) {
    PictureDraw draw = screen;
    draw.source = &video;
    draw.picture = &kNoPicture;
    draw.rect = rect;
    draw.flipX = draw.flipY = false;
    draw.color = WithAlpha(color, alpha);
    items_.push_back(draw);
  };
  add(r, {0.08f, 0.1f, 0.16f, 1});
  const double time = video.time();
  const float block = r.height / 3;
  // The whole seconds are taken off in double precision, before narrowing, so the block still
  // moves smoothly at large times. On a 300 by 90 screen at 2.25 s, the 30 pixel block stands 67.5
  // pixels from the left.
  const float phase = static_cast<float>(time - std::floor(time));
  add({r.x + (r.width - block) * phase, r.y + (r.height - block) / 2, block, block}, {0.35f, 0.6f, 0.9f, 1});
  const double length = video.length();
  // A length of zero or less leaves the bar out instead of dividing by it. At 5 s of 20 the bar
  // spans a quarter of the width.
  const float played = length > 0 ? static_cast<float>(std::clamp(time / length, 0.0, 1.0)) : 0;
  const float bar = std::max(1.0f, r.height / 12);
  if (played > 0) add({r.x, r.y + r.height - bar, r.width * played, bar}, {0.9f, 0.9f, 0.9f, 1});
}

// Particles are drawn system by system in the order gathered, with no sorting by layer or
// distance.
void DrawList::AddParticles(const Camera& camera, const ScreenRect& clip, engine::ScreenSize screen) {
  const float height = static_cast<float>(screen.height);
  const float pixelsPerUnit = clip.height / (2 * camera.orthographicSize);
  for (const ParticleSystem* system : particles_) {
    for (const engine::Particle& particle : system->particles()) {
      // A particle aged 0.5 of a lifetime of 2 keeps 0.75 of its alpha. Without a positive
      // lifetime it does not fade, and the clamp holds one past its end at 0, which skips it.
      const float life = particle.lifetime > 0 ? 1 - particle.age / particle.lifetime : 1;
      const engine::Color color = WithAlpha(particle.color, std::clamp(life, 0.0f, 1.0f));
      const float side = particle.size * pixelsPerUnit;
      if (color.a <= 0 || !(side > 0)) continue;
      const engine::Vector2 centre = engine::WorldToScreen(camera, particle.position.xy(), screen);
      PictureDraw draw;
      draw.source = system;
      draw.picture = &kNoPicture;
      draw.rect = {centre.x - side / 2, height - centre.y - side / 2, side, side};
      draw.color = color;
      draw.clip = clip;
      if (Overlaps(draw.rect, 0, clip)) items_.push_back(draw);
    }
  }
}

}  // namespace orvo::render
