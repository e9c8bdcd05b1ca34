/*
 * Builds a one-line text about an object from the components found on it and offers it as a
 * console command. The command handler resolves its arguments to an object, LooksDescription
 * collects one part per component, and the helpers above it turn each component into words. It
 * only reads the object, so logging its looks does not change them.
 */
#include "runtime/looks_command.h"

#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "interaction/icon_view.h"
#include "interaction/operation_type.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/video_player.h"
#include "platform/log/log.h"
#include "runtime/scene_lookup.h"
#include "runtime/transform_command.h"

namespace orvo {

namespace {

std::string Number(double value) { return RoundedNumber(value); }

std::string Colour(engine::Color c) {
  return "(" + Number(c.r) + ", " + Number(c.g) + ", " + Number(c.b) + ", " + Number(c.a) + ")";
}

// The name of the state the animator's first layer is in, as its controller names it.
std::string StateName(const engine::Animator& animator) {
  const engine::AnimatorControllerData* controller = animator.controller();
  if (!controller || controller->layers.empty()) return "no state";
  // Layer 0 is there to ask about, since a null controller or an empty layer list has returned
  // already.
  const engine::AnimatorStateInfo current = animator.GetCurrentAnimatorStateInfo(0);
  // The state info is matched against each name the controller lists; the first match wins, and no
  // match falls through to the unknown state.
  for (const engine::AnimatorStateData& state : controller->layers.front().states)
    if (current.IsName(state.name)) return "`" + state.name + "`";
  return "an unknown state";
}

std::string Particles(const engine::ParticleSystem& system) {
  // Paused is tested first, so a system that reports both paused and playing reads as paused.
  const char* state = system.isPaused() ? "paused" : system.isPlaying() ? "playing" : "stopped";
  return fmt::format("particles {}, {} alive", state, system.particleCount());
}

std::string Video(const engine::VideoPlayer& video) {
  const char* state = video.isPaused() ? "paused" : video.isPlaying() ? "playing" : "stopped";
  return fmt::format("video {} at {} of {} s, speed {}", state, Number(video.time()), Number(video.length()),
                     Number(video.playbackSpeed));
}

std::string Icon(const IconView& icon) {
  std::string text = std::string("icon ") + (icon.ShowHide() ? "shown" : "hidden") + ", ";
  // The kind is optional; it is read only when set, and an icon without one says so in words.
  text += icon.kind ? InteractionIconName(*icon.kind) : "nothing to do";
  return text + ", picture `" + icon.Sprite() + "`";
}

}  // namespace

std::string LooksDescription(const engine::GameObject& object) {
  // The first part is there for every object, so the list is never empty. It tells the state in
  // the hierarchy, which an inactive parent also switches off.
  std::vector<std::string> parts{object.activeInHierarchy() ? "active" : "inactive"};
  if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>())
    parts.push_back(std::string("sprite ") + (sprite->enabled() ? "drawn" : "switched off") + ", colour " +
                    Colour(sprite->color) + ", fade amount " + Number(sprite->material.fadeAmount));
  if (const auto* animator = object.GetComponent<engine::Animator>())
    parts.push_back(std::string("animator ") + (animator->enabled() ? "in " : "switched off in ") +
                    StateName(*animator) + ", speed " + Number(animator->speed));
  if (const auto* particles = object.GetComponent<engine::ParticleSystem>()) parts.push_back(Particles(*particles));
  if (const auto* video = object.GetComponent<engine::VideoPlayer>()) parts.push_back(Video(*video));
  // Passing true includes inactive children, so a hidden icon is still described.
  if (const auto* icon = object.GetComponentInChildren<IconView>(true)) parts.push_back(Icon(*icon));
  // An object outside a scene gets an empty scene name instead of a null dereference.
  std::string text = "Looks of `" + object.Path() + "` in `" + (object.scene() ? object.scene()->name() : "") + "`: ";
  // The separator goes before every part but the first: "active" and "particles paused, 0 alive"
  // become "active; particles paused, 0 alive".
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? "; " : "") + parts[i];
  return text;
}

void RegisterLooksCommand(engine::Engine& engine) {
  // The handler keeps a reference to the engine, which therefore has to outlive the registered
  // command.
  engine.console().Register(
      "Looks",
      [&engine](const std::vector<std::string>& args) {
        const engine::GameObject& object = ObjectNamedOnConsole(engine.scenes(), args, "Looks SCENE OBJECT/PATH");
        log::Info(LooksDescription(object));
      },
      "Looks SCENE OBJECT/PATH: logs the object's sprite, animator, particles, video and interaction icon");
}

}  // namespace orvo
