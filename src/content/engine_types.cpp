#include "content/engine_types.h"

#include "content/animator_controller.h"
#include "content/camera2d_types.h"
#include "content/field_reader.h"
#include "content/navigation_types.h"
#include "content/references.h"
#include "content/type_registry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/load_scene_on_start.h"
#include "platform/engine/log_on_start.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/rigidbody2d.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/ui.h"
#include "platform/engine/video_player.h"

namespace orvo::content {

namespace {
void ReadCollider(engine::Collider2D& c, FieldReader& r) {
  r.Read("offset", c.offset);
  r.Read("isTrigger", c.isTrigger);
}

// A UI element's size in canvas pixels; [0, 0] (the default) covers the canvas.
void ReadUiSize(engine::Vector2& size, FieldReader& r) {
  r.Read("size", size);
  if (size.x < 0 || size.y < 0) r.Fail("size", "a UI element cannot be smaller than 0");
}
}  // namespace

void RegisterEngineTypes(TypeRegistry& registry) {
  // The transform is no entry: it comes from an object's "position", "rotation" and "scale".
  using engine::LogOnStart;
  registry.Component<LogOnStart>(
      "LogOnStart",
      [](LogOnStart& c, FieldReader& r) {
        r.Required("message", c.message);
        r.ReadEnum("level", c.level,
                   {{"Information", LogOnStart::Level::Information},
                    {"Warning", LogOnStart::Level::Warning},
                    {"Error", LogOnStart::Level::Error}});
      },
      R"({"message": "hello"})");

  using engine::LoadSceneOnStart;
  registry.Component<LoadSceneOnStart>(
      "LoadSceneOnStart",
      [](LoadSceneOnStart& c, FieldReader& r) {
        SceneRef scene;
        r.Required("scene", scene);  // checked (form and file) as it is read
        if (scene.ScenePath() == r.file()) r.Fail("scene", "a scene cannot load itself: each copy would load another one");
        c.scenePath = scene.ScenePath();
        r.ReadEnum("mode", c.mode,
                   {{"Additive", engine::LoadSceneMode::Additive}, {"Single", engine::LoadSceneMode::Single}});
      },
      R"({"scene": {"scene": "Assets/Minimal.scene"}})");

  registry.Component<engine::Camera>("Camera", [](engine::Camera& c, FieldReader& r) {
    r.Read("depth", c.depth);
    r.Read("orthographicSize", c.orthographicSize);
    if (!(c.orthographicSize > 0)) r.Fail("orthographicSize", "a camera shows more than 0 units");
    std::optional<std::vector<float>> viewport;
    r.Read("viewport", viewport);
    if (viewport) {
      const std::vector<float>& v = *viewport;
      if (v.size() != 4)
        r.Fail("viewport", "a viewport is [x, y, width, height], got " + std::to_string(v.size()) + " numbers");
      c.viewport = {v[0], v[1], v[2], v[3]};
      const engine::ViewportRect& rect = c.viewport;
      if (!(rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 && rect.x + rect.width <= 1 &&
            rect.y + rect.height <= 1))
        r.Fail("viewport", "a viewport lies inside the screen, in fractions of it from 0 to 1, and is not empty");
    }
  });
  registry.Component<engine::VideoPlayer>("VideoPlayer");

  // 2D physics.
  using engine::BoxCollider2D;
  registry.Component<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, FieldReader& r) {
    ReadCollider(c, r);
    r.Read("size", c.size);
    if (c.size.x < 0 || c.size.y < 0) r.Fail("size", "a box cannot be smaller than 0");
  });
  using engine::CircleCollider2D;
  registry.Component<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& c, FieldReader& r) {
    ReadCollider(c, r);
    r.Read("radius", c.radius);
    if (!(c.radius >= 0)) r.Fail("radius", "a circle cannot be smaller than 0");
  });
  using engine::PolygonCollider2D;
  registry.Component<PolygonCollider2D>(
      "PolygonCollider2D",
      [](PolygonCollider2D& c, FieldReader& r) {
        ReadCollider(c, r);
        r.Required("points", c.points);
        if (c.points.size() < 3)
          r.Fail("points", "a polygon needs at least 3 points, got " + std::to_string(c.points.size()));
      },
      R"({"points": [[0, 0], [1, 0], [0, 1]]})");
  using engine::Rigidbody2D;
  using engine::RigidbodyType2D;
  registry.Component<Rigidbody2D>("Rigidbody2D", [](Rigidbody2D& c, FieldReader& r) {
    r.ReadEnum("bodyType", c.bodyType,
               {{"Dynamic", RigidbodyType2D::Dynamic},
                {"Kinematic", RigidbodyType2D::Kinematic},
                {"Static", RigidbodyType2D::Static}});
    r.Read("mass", c.mass);
    if (!(c.mass > 0)) r.Fail("mass", "a body's mass is more than 0");
    r.Read("gravityScale", c.gravityScale);
  });

  // Animation: controllers, and the animators that play them.
  registry.Record<AnimatorController>("AnimatorController", ReadAnimatorController,
                                      R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})");
  registry.Component<engine::Animator>("Animator", [](engine::Animator& c, FieldReader& r) {
    // The reference may resolve after this reader returns, so it lands in a slot the animator
    // keeps and reads when it wakes.
    auto slot = std::make_shared<const AnimatorController*>(nullptr);
    r.Read("controller", *slot);
    c.SetControllerSource([slot]() { return *slot ? &(*slot)->data : nullptr; });
    r.Read("speed", c.speed);
    r.ExpectAtLeast("speed", c.speed, 0.0f, "an animator's speed");
  });

  // Pointer input: a camera with a ray caster takes presses on the colliders it shows.
  registry.Component<engine::Physics2DRaycaster>("Physics2DRaycaster");

  registry.Component<engine::SpriteRenderer>("SpriteRenderer", [](engine::SpriteRenderer& c, FieldReader& r) {
    AssetPath sprite;
    r.Read("sprite", sprite);
    c.sprite = sprite.path;
    r.Read("color", c.color);
    r.Read("sortingLayer", c.sortingLayer);
    r.Read("sortingOrder", c.sortingOrder);
    r.Read("size", c.size);
    r.Read("flipX", c.flipX);
    r.Read("flipY", c.flipY);
  });
  registry.Component<engine::Image>("Image", [](engine::Image& c, FieldReader& r) {
    AssetPath sprite;
    r.Read("sprite", sprite);
    c.sprite = sprite.path;
    r.Read("color", c.color);
    r.Read("raycastTarget", c.raycastTarget);
    ReadUiSize(c.size, r);
  });
  registry.Component<engine::Text>("Text", [](engine::Text& c, FieldReader& r) {
    r.Read("text", c.text);
    r.Read("color", c.color);
    r.Read("fontSize", c.fontSize);
    if (c.fontSize < 1) r.Fail("fontSize", "a font is at least 1 pixel high");
    using engine::TextAnchor;
    r.ReadEnum("alignment", c.alignment,
               {{"UpperLeft", TextAnchor::UpperLeft},
                {"UpperCenter", TextAnchor::UpperCenter},
                {"UpperRight", TextAnchor::UpperRight},
                {"MiddleLeft", TextAnchor::MiddleLeft},
                {"MiddleCenter", TextAnchor::MiddleCenter},
                {"MiddleRight", TextAnchor::MiddleRight},
                {"LowerLeft", TextAnchor::LowerLeft},
                {"LowerCenter", TextAnchor::LowerCenter},
                {"LowerRight", TextAnchor::LowerRight}});
    ReadUiSize(c.size, r);
  });
  registry.Component<engine::Canvas>("Canvas", [](engine::Canvas& c, FieldReader& r) {
    r.Read("sortingOrder", c.sortingOrder);
    r.Read("worldCamera", c.worldCamera);
  });
  registry.Component<engine::CanvasGroup>("CanvasGroup", [](engine::CanvasGroup& c, FieldReader& r) {
    r.Read("alpha", c.alpha);
    if (c.alpha < 0 || c.alpha > 1) r.Fail("alpha", "an alpha is between 0 and 1");
    r.Read("interactable", c.interactable);
    r.Read("blocksRaycasts", c.blocksRaycasts);
  });

  // Walking over navigation areas, and the camera that follows.
  RegisterNavigationTypes(registry);
  RegisterCamera2DTypes(registry);
}

}  // namespace orvo::content
