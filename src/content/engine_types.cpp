/*
 * Registers the engine's components under their content names, each with a reader that fills the
 * component from the fields of one content object. A reader leaves the component's own default
 * where a field is absent, unless it reads into a local first, and calls Fail, which throws, for a
 * value outside its range. Helpers shared by several readers keep colliders, UI sizes and text
 * labels to the same fields and rules. The engine's registration also hands the registry on to the
 * other families, so one call to RegisterEngineTypes covers them all.
 */
#include "content/engine_types.h"

#include "content/animator_controller.h"
#include "content/camera2d_types.h"
#include "content/field_reader.h"
#include "content/layer_fields.h"
#include "content/media_types.h"
#include "content/method_call.h"
#include "content/method_registry.h"
#include "content/navigation_types.h"
#include "content/physics_layers.h"
#include "content/record_part.h"
#include "content/references.h"
#include "content/skeletal_types.h"
#include "content/speech_types.h"
#include "content/type_registry.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/ui.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/engine.h"
#include "platform/engine/load_scene_on_start.h"
#include "platform/engine/log_on_start.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/rigidbody2d.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"

namespace orvo::content {

namespace {
void ReadCollider(engine::Collider2D& c, FieldReader& r) {
  // Offset and trigger go through setters, so they are read into locals first. Those locals start
  // at zero and false, not at the collider's current values, so an absent field sets exactly that.
  engine::Vector2 offset;
  r.Read("offset", offset);
  c.SetOffset(offset);
  bool trigger = false;
  r.Read("isTrigger", trigger);
  c.SetIsTrigger(trigger);
  r.Read("friction", c.friction);
  r.Read("bounciness", c.bounciness);
  // Checked after both reads; friction and bounciness are written straight to the collider, so the
  // test also covers its defaults. 0 is allowed for both.
  r.ExpectAtLeast("friction", c.friction, 0.0f, "a friction");
  r.ExpectAtLeast("bounciness", c.bounciness, 0.0f, "a bounciness");
}

// A UI element's size in canvas pixels; [0, 0] (the default) covers the canvas.
void ReadUiSize(engine::Vector2& size, FieldReader& r) {
  r.Read("size", size);
  // 0 has to pass because [0, 0] carries a meaning of its own; only a negative width or height is
  // refused.
  if (size.x < 0 || size.y < 0) r.Fail("size", "a UI element cannot be smaller than 0");
}

// A text element's label: its text, colour, font size, alignment, size and overflow mode.
void ReadTextLabel(engine::TextLabel& c, FieldReader& r) {
  r.Read("text", c.text);
  r.Read("color", c.color);
  r.Read("fontSize", c.fontSize);
  // The limit is inclusive: 1 passes and 0 is refused.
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
  // Takes the same "size" field with the same rule as an image, so a label without a size of its
  // own follows the component's default.
  ReadUiSize(c.size, r);
  using engine::TextOverflowMode;
  r.ReadEnum("overflowMode", c.overflowMode,
             {{"Overflow", TextOverflowMode::Overflow},
              {"Truncate", TextOverflowMode::Truncate},
              {"Ellipsis", TextOverflowMode::Ellipsis}});
}

}  // namespace

void RegisterEngineTypes(TypeRegistry& registry) {
  // The transform is no entry: it comes from an object's "position", "rotation" and "scale".
  using engine::LogOnStart;
  registry.Component<LogOnStart>(
      "LogOnStart",
      [](LogOnStart& c, FieldReader& r) {
        // The one field without a usable default, which is why the registration also carries a
        // small object with a message in it.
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
        // The reference is read into a local because the component keeps only the path text.
        // AsScene has already refused a path that exists neither in the content nor in the
        // bundles.
        SceneRef scene;
        r.Required("scene", scene);  // checked (form and file) as it is read
        // Compares the named scene with the file being read, so Assets/A.scene cannot name
        // Assets/A.scene.
        if (scene.ScenePath() == r.file()) r.Fail("scene", "a scene cannot load itself: each copy would load another one");
        c.scenePath = scene.ScenePath();
        r.ReadEnum("mode", c.mode,
                   {{"Additive", engine::LoadSceneMode::Additive}, {"Single", engine::LoadSceneMode::Single}});
      },
      R"({"scene": {"scene": "Assets/Minimal.scene"}})");

  registry.Component<engine::Camera>("Camera", [](engine::Camera& c, FieldReader& r) {
    r.Read("depth", c.depth);
    r.Read("orthographicSize", c.orthographicSize);
    // 0 is refused along with negative sizes, and the negated comparison refuses a NaN too.
    if (!(c.orthographicSize > 0)) r.Fail("orthographicSize", "a camera shows more than 0 units");
    // Optional, so that an absent field, which keeps the camera's viewport, can be told from an
    // empty list, which fails the count below.
    std::optional<std::vector<float>> viewport;
    r.Read("viewport", viewport);
    if (viewport) {
      const std::vector<float>& v = *viewport;
      // Has to come before the indexing: Fail throws, so v[0] to v[3] are reached only with
      // exactly four numbers.
      if (v.size() != 4)
        r.Fail("viewport", "a viewport is [x, y, width, height], got " + std::to_string(v.size()) + " numbers");
      c.viewport = {v[0], v[1], v[2], v[3]};
      const engine::ViewportRect& rect = c.viewport;
      // Both far edges are tested, not just the sizes. [0.5, 0, 0.5, 1] is the right half and
      // passes, as 0.5 + 0.5 = 1; [0.5, 0, 0.75, 1] ends at 1.25 and fails. A width or height of 0
      // fails as well.
      if (!(rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 && rect.x + rect.width <= 1 &&
            rect.y + rect.height <= 1))
        r.Fail("viewport", "a viewport lies inside the screen, in fractions of it from 0 to 1, and is not empty");
    }
    // An absent mask leaves the camera's own in place, while an empty list still counts as given
    // and replaces it. The names are looked up among the layers of the engine this camera belongs
    // to.
    std::optional<std::vector<std::string>> shown;
    r.Read("cullingMask", shown);
    if (shown) c.cullingMask = LayerMaskNamed(r, "cullingMask", *shown, c.engine().layers());
  });

  // 2D physics.
  using engine::BoxCollider2D;
  registry.Component<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, FieldReader& r) {
    ReadCollider(c, r);
    // Starts from the current size, so without the field the setter receives the value the
    // collider already has. The test comes before SetSize, which therefore never receives a
    // negative size from here.
    engine::Vector2 size = c.size();
    r.Read("size", size);
    if (size.x < 0 || size.y < 0) r.Fail("size", "a box cannot be smaller than 0");
    c.SetSize(size);
  });
  using engine::CircleCollider2D;
  registry.Component<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& c, FieldReader& r) {
    ReadCollider(c, r);
    // Same pattern as the box: current value, read, test, then set. A radius of 0 passes.
    float radius = c.radius();
    r.Read("radius", radius);
    if (!(radius >= 0)) r.Fail("radius", "a circle cannot be smaller than 0");
    c.SetRadius(radius);
  });
  using engine::PolygonCollider2D;
  registry.Component<PolygonCollider2D>(
      "PolygonCollider2D",
      [](PolygonCollider2D& c, FieldReader& r) {
        ReadCollider(c, r);
        std::vector<engine::Vector2> points;
        r.Required("points", points);
        // Three points are the fewest that can enclose an area. The count is tested before the
        // list is moved into the collider, since the message needs points.size(), which a
        // moved-from list no longer gives.
        if (points.size() < 3)
          r.Fail("points", "a polygon needs at least 3 points, got " + std::to_string(points.size()));
        c.SetPoints(std::move(points));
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
    // A mass of 0 is refused, unlike a drag of 0, because acceleration is force divided by mass.
    // The test applies whatever the body type, so a static body with an authored mass has to pass
    // it too.
    if (!(c.mass > 0)) r.Fail("mass", "a body's mass is more than 0");
    r.Read("gravityScale", c.gravityScale);
    r.Read("drag", c.drag);
    r.ExpectAtLeast("drag", c.drag, 0.0f, "a drag");
    r.Read("freezeRotation", c.freezeRotation);
    r.Read("continuous", c.continuous);
  });

  // Animation: controllers, and the animators that play them.
  registry.Record<AnimatorController>("AnimatorController", ReadAnimatorController,
                                      R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})");
  registry.Component<engine::Animator>("Animator", [](engine::Animator& c, FieldReader& r) {
    // The animator receives a source to fetch the controller's data from, not a controller read on
    // the spot, since a reference to a record may be bound only after this reader has returned.
    c.SetControllerSource(ReadRecordPart(r, "controller", &AnimatorController::data));
    r.Read("speed", c.speed);
    // 0 passes; a negative speed is refused.
    r.ExpectAtLeast("speed", c.speed, 0.0f, "an animator's speed");
    r.ReadEnum("updateMode", c.updateMode,
               {{"Normal", engine::AnimatorUpdateMode::Normal}, {"UnscaledTime", engine::AnimatorUpdateMode::UnscaledTime}});
  });
  using engine::Animator;
  // Makes three animator methods callable from content by name, each with one string argument. The
  // quoted names are what content files contain, so renaming a C++ method must leave them as they
  // are.
  registry.methods()
      .Declare<Animator>("Animator")
      .Method<std::string>("SetTrigger", [](Animator& a, const std::string& name) { a.SetTrigger(name); })
      .Method<std::string>("ResetTrigger", [](Animator& a, const std::string& name) { a.ResetTrigger(name); })
      .Method<std::string>("Play", [](Animator& a, const std::string& state) { a.Play(state); });

  // Pointer input: a camera with a ray caster takes presses on the colliders it shows.
  registry.Component<engine::Physics2DRaycaster>(
      "Physics2DRaycaster", [](engine::Physics2DRaycaster& c, FieldReader& r) {
        // Works like the camera's "cullingMask": absent keeps the default mask, and a given list
        // replaces it, even an empty one.
        std::optional<std::vector<std::string>> pressed;
        r.Read("eventMask", pressed);
        if (pressed) c.eventMask = LayerMaskNamed(r, "eventMask", *pressed, c.engine().layers());
      });
  RegisterPhysicsLayerTypes(registry);

  registry.Component<engine::SpriteRenderer>("SpriteRenderer", [](engine::SpriteRenderer& c, FieldReader& r) {
    r.Read("fadeAmount", c.material.fadeAmount);
    // Both ends are allowed. The value sits in the sprite's material, not on the component itself,
    // but is authored as a plain field.
    if (!(c.material.fadeAmount >= 0 && c.material.fadeAmount <= 1)) r.Fail("fadeAmount", "a fade amount is between 0 and 1");
    // The component stores the path text alone, so the checked AssetPath is only a step on the
    // way. The assignment runs whether or not the field was given.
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
    // Shares the rule of the text labels, so [0, 0] makes an image cover the canvas.
    ReadUiSize(c.size, r);
  });
  // Text and RichText are read by the same function, so a field added to ReadTextLabel becomes
  // available to both.
  registry.Component<engine::Text>("Text", [](engine::Text& c, FieldReader& r) { ReadTextLabel(c, r); });
  registry.Component<engine::Canvas>("Canvas", [](engine::Canvas& c, FieldReader& r) {
    r.Read("sortingOrder", c.sortingOrder);
    r.Read("worldCamera", c.worldCamera);
  });
  registry.Component<engine::CanvasGroup>("CanvasGroup", [](engine::CanvasGroup& c, FieldReader& r) {
    r.Read("alpha", c.alpha);
    // 0 and 1 themselves pass.
    if (c.alpha < 0 || c.alpha > 1) r.Fail("alpha", "an alpha is between 0 and 1");
    r.Read("interactable", c.interactable);
    r.Read("blocksRaycasts", c.blocksRaycasts);
  });

  // UI buttons on canvases, picked by the pointer before the world, and rich-text labels.
  registry.Component<engine::Button>("Button", [](engine::Button& c, FieldReader& r) {
    r.Read("size", c.size);
    // Tested here instead of through ReadUiSize, with a message that names the button; a width or
    // height of 0 passes.
    if (!(c.size.x >= 0 && c.size.y >= 0)) r.Fail("size", "a button's width and height are 0 or more");
    r.Read("interactable", c.interactable);
    // The calls a click makes, in order, as an author wires a button to what it does. Kept with
    // the handler, which lives as long as the button.
    auto calls = std::make_shared<std::vector<const MethodCall*>>();
    // A call given by reference may be bound only after this reader has returned. The handler
    // shares the vector instead of copying it, so a click runs the entries as they stand then.
    r.Read("onClick", *calls);
    // What a call throws is logged and ends the list, as a failed reaction would: a click never
    // stops the game.
    if (!calls->empty())
      c.onClick.Add([calls] {
        // One try surrounds the whole list, so with three calls and a throw in the second, the
        // first has taken effect and the third does not run.
        try {
          InvokeAll(*calls);
        } catch (const std::exception& error) {
          log::Exception(error);
        }
      });
  });
  registry.Component<engine::RichText>("RichText",
                                       [](engine::RichText& c, FieldReader& r) { ReadTextLabel(c, r); });

  // Walking over navigation areas, and the camera that follows.
  RegisterNavigationTypes(registry);
  // Each family fills the same registry from its own function, so a new camera type is added there
  // and needs no change here.
  RegisterCamera2DTypes(registry);

  // Video, particles, the screen fade, skeletal animation and speech bubbles; the calls content
  // makes of the methods every family declares.
  RegisterMediaTypes(registry);
  RegisterSkeletalTypes(registry);
  RegisterSpeechTypes(registry);
  RegisterMethodCallTypes(registry);
}

}  // namespace orvo::content
