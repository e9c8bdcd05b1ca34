/*
 * Saves an object as differences from how it was when it started. OnStart first records the
 * starting alpha, position and rotation, then applies the stored string. Later each Store compares
 * the object with those defaults through Serialize and files the result. Serialize and Apply must
 * agree on the order of fields and on the separators.
 */
#include "state/remember_scene_object_mediator.h"

#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "framework/exceptions.h"
#include "framework/framework_events.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"
#include "platform/savefile/state_numbers.h"
#include "state/remember_text.h"
#include "state/remembered_states.h"

namespace orvo {

namespace {

constexpr char kFieldSeparator = ';';
constexpr char kVectorSeparator = '|';
// Fills a field that has nothing to say; Apply then leaves that property alone, except the active
// flag, which goes back to activeOnStart.
constexpr std::string_view kUnchanged = "x";

// 0.995 counts as one and 0.98 does not. Alpha is remembered only as this yes or no, so a
// half-transparent sprite is "not one" and comes back with alpha 0.
bool IsAlphaOne(float alpha) { return std::fabs(alpha - 1) < 0.01f; }

// Within 1e-5 of each other, as vectors.
bool SameVector(const engine::Vector3& a, const engine::Vector3& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  // Compares the squared distance with the squared limit, 1e-5 times 1e-5, which saves a square
  // root.
  return dx * dx + dy * dy + dz * dz < 1e-10f;
}

// (1.5, -2, 0) becomes "1.50|-2.00|0.00". Rounding to two decimals means a restored coordinate can
// be off by about 0.005.
std::string VectorText(const engine::Vector3& v) {
  using savefile::FormatFixed;
  return FormatFixed(v.x, 2) + kVectorSeparator + FormatFixed(v.y, 2) + kVectorSeparator + FormatFixed(v.z, 2);
}

float Number(std::string_view text) {
  const auto value = savefile::ParseFloat(text);
  if (!value) throw std::invalid_argument("For string " + std::string(text));
  return *value;
}

engine::Vector3 VectorOf(std::string_view field) {
  const std::vector<std::string_view> parts = SplitAt(field, kVectorSeparator);
  // Exactly three parts are needed, so "1.00|2.00" is refused, with the whole field in the
  // message.
  if (parts.size() != 3) throw std::invalid_argument("For string " + std::string(field));
  return {Number(parts[0]), Number(parts[1]), Number(parts[2])};
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

void RememberSceneObjectMediator::Register() {
  subscriptions.Subscribe(view().onChangedByReaction, [this](std::optional<bool>) { Store(); });
  subscriptions.Listen(dispatcher(), FrameworkEvents::ON_BEFORE_SAVE, [this] {
    // Before OnStart the defaults still hold their initial values, so a save at that moment would
    // file false differences over the stored state.
    if (awoken_) Store();
  });
}

void RememberSceneObjectMediator::OnStart() {
  const engine::GameObject& object = view().gameObject();
  const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
  // Without a sprite this is false, which does no harm: Serialize throws before comparing it.
  defaultIsAlphaOne_ = sprite && IsAlphaOne(sprite->color.a);
  // The defaults must be read before Apply moves the object. If it starts at x = 1 and is restored
  // to 5, the default stays 1 and the next save writes 5 again; read afterwards, it would be 5,
  // the save would write "x", and the move would be lost.
  defaultPosition_ = object.transform().position();
  defaultRotation_ = object.transform().eulerAngles();
  awoken_ = true;
  Apply(StatesOnStart().Retrieve(object, RememberType::SceneObject));
}

std::string RememberSceneObjectMediator::Serialize() const {
  const RememberSceneObjectView& v = view();
  const engine::GameObject& object = v.gameObject();
  std::string state;

  const bool active = object.activeSelf();
  // With activeOnStart true, a hidden object gives "0" and a visible one "x". The object's own
  // flag is used, so an inactive parent does not count.
  state += !v.saveActive || active == v.activeOnStart ? std::string(kUnchanged) : active ? "1" : "0";
  state += kFieldSeparator;

  if (!v.saveAlpha) {
    state += kUnchanged;
  } else {
    const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    if (!sprite)
      throw OrvoEngineException("RememberSceneObjectView on `" + object.Path() +
                                "` has save alpha enabled, but there is no SpriteRenderer on the object.");
    const bool alphaOne = IsAlphaOne(sprite->color.a);
    // Starting at alpha 1, a fade to 0.4 gives "0" and a return to 1 gives "x" again.
    state += alphaOne == defaultIsAlphaOne_ ? std::string(kUnchanged) : alphaOne ? "1" : "0";
  }
  state += kFieldSeparator;

  const engine::Vector3 position = object.transform().position();
  state += !v.savePosition || SameVector(position, defaultPosition_) ? std::string(kUnchanged) : VectorText(position);
  state += kFieldSeparator;

  const engine::Vector3 rotation = object.transform().eulerAngles();
  state += !v.saveRotation || SameVector(rotation, defaultRotation_) ? std::string(kUnchanged) : VectorText(rotation);
  return state;
}

void RememberSceneObjectMediator::Apply(const std::optional<std::string>& state) {
  RememberSceneObjectView& v = view();
  engine::GameObject& object = v.gameObject();
  // A lone "?" is treated like an absent or empty state.
  const bool none = !state || state->empty() || *state == "?";
  // The fields are views into the state string, which the caller keeps alive for the whole call.
  const std::vector<std::string_view> fields =
      none ? std::vector<std::string_view>{} : SplitAt(*state, kFieldSeparator);

  if (fields.size() <= 1) {
    // Here the state is either absent or a single field. A single "x" would therefore mean
    // inactive, unlike "x" in the longer forms.
    const bool active = none ? v.activeOnStart : *state == "1";
    object.SetActive(active);
    if (object.activeSelf() != active)
      throw GameStateException("Game Object " + object.name() + " should have changed state to " + BoolText(active) +
                               " but still is " + BoolText(object.activeSelf()) + ".");
  } else if (fields.size() == 3 || fields.size() == 4) {
    const std::string_view active = fields[0];
    // Anything but "1" or "0", normally "x", falls back to activeOnStart. The view's save flags
    // are not consulted from here on: the stored fields alone decide what is applied.
    object.SetActive(active == "1" ? true : active == "0" ? false : v.activeOnStart);
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
      if (fields[1] == "1") sprite->color.a = 1;
      if (fields[1] == "0") sprite->color.a = 0;
    }
    // A malformed number throws from here or from the rotation below, and the view is then not
    // marked initialized.
    if (fields[2] != kUnchanged) object.transform().SetPosition(VectorOf(fields[2]));
    if (fields.size() == 4 && fields[3] != kUnchanged)
      object.transform().SetRotation(engine::Quaternion::Euler(VectorOf(fields[3])));
  }
  // Reached for every field count, so a string with two or five fields changes nothing on the
  // object but still completes the view's initialization.
  v.SetInitialized();
}

void RememberSceneObjectMediator::Store() {
  States().Store(view().gameObject(), RememberType::SceneObject, Serialize());
}

}  // namespace orvo
