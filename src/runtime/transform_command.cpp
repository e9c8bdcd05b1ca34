/*
 * Describes an object's placement as one line of text and registers the console command that logs
 * it. The command resolves its arguments through ObjectNamedOnConsole and lets its exceptions
 * through, so a bad scene or object logs no description. Numbers are printed by way of
 * RoundedNumber, and angles are wrapped first.
 */
#include "runtime/transform_command.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "runtime/scene_lookup.h"

namespace orvo {

namespace {

std::string Number(float value) { return RoundedNumber(value); }

std::string Triple(engine::Vector3 v) { return "(" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ")"; }

// Angles just under a full turn read as 0, as the author wrote them.
engine::Vector3 Angles(engine::Vector3 degrees) {
  // Rounds before comparing, so 359.9996 becomes 360 and then 0, while 359.9994 becomes 359.999. A
  // test on the raw angle would let 360 through.
  const auto wrap = [](float a) {
    const float rounded = std::round(a * 1000) / 1000;
    return rounded >= 360 ? rounded - 360 : rounded;
  };
  return {wrap(degrees.x), wrap(degrees.y), wrap(degrees.z)};
}

}  // namespace

std::string RoundedNumber(double value) {
  const double rounded = std::round(value * 1000) / 1000;
  // -0.0004 rounds to negative zero, which equals 0 and is swapped for 0.0 so that no minus sign
  // is printed.
  return fmt::format("{}", rounded == 0 ? 0.0 : rounded);
}

std::string TransformDescription(const engine::GameObject& object) {
  const engine::Transform& t = object.transform();
  std::string text = "Transform `" + object.Path() + "` in `" + (object.scene() ? object.scene()->name() : "") +
                     "`: position " + Triple(t.position()) + ", rotation " + Triple(Angles(t.eulerAngles())) +
                     ", scale " + Triple(t.localScale()) + ", parent " +
                     (object.parent() ? "`" + object.parent()->name() + "`" : std::string("none"));
  if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>())
    text += ", sorting order " + std::to_string(sprite->sortingOrder);
  return text;
}

// The handler keeps a reference to the engine, so the engine must outlive the registered command.
void RegisterTransformCommand(engine::Engine& engine) {
  engine.console().Register(
      "Transform",
      [&engine](const std::vector<std::string>& args) {
        const engine::GameObject& object = ObjectNamedOnConsole(engine.scenes(), args, "Transform SCENE OBJECT/PATH");
        log::Info(TransformDescription(object));
      },
      "Transform SCENE OBJECT/PATH: logs the object's world position and rotation, local scale, parent and sorting "
      "order");
}

}  // namespace orvo
