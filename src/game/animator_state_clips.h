#pragma once
// What the clips of an animator's states set, for this game's puzzles: the engine's animators play
// states without curves, so the look of a state (a wheel's digit, a lit lamp, a screen) and the
// flags a state machine raises itself ("IsCooked") are written here, one clip per state of one
// layer. When the layer starts entering a state its clip's objects are shown and every object
// that only other clips show is hidden, the sprite is changed, the bools are set and the message
// is logged. A state without a clip changes nothing. The layer's current state is put on (without
// its message) when the component is switched on, so an object shown late looks right at once.
#include <string>
#include <string_view>
#include <vector>

#include "content/record.h"
#include "content/references.h"
#include "platform/engine/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace orvo {

namespace engine {
class SpriteRenderer;
}  // namespace engine

// A bool parameter and the value a clip gives it.
struct AnimatorBoolValue final : content::Record {
  std::string name;
  bool value = true;
};

struct AnimatorStateClip final : content::Record {
  std::string state;  // "<state>" or "<layer>.<state>"
  content::AssetPath sprite;
  std::vector<engine::Handle<engine::GameObject>> show;
  std::vector<const AnimatorBoolValue*> setBools;
  std::string message;
};

class AnimatorStateClips final : public engine::Component, public engine::IAnimatorObserver {
 public:
  explicit AnimatorStateClips(engine::GameObject& owner) : Component(owner) {}
  ~AnimatorStateClips() override;
  std::string_view TypeName() const override { return "AnimatorStateClips"; }

  // The animator and layer whose states the clips belong to; the animator of the component's own
  // object unless given.
  engine::Handle<engine::Animator> animator;
  int layer = 0;
  // What a clip's sprite is put on; the object's own unless given.
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  std::vector<const AnimatorStateClip*> clips;

  // The clip of a state, or null.
  const AnimatorStateClip* ClipOf(const engine::AnimatorStateInfo& state) const;

  void OnStateEnterStart(engine::Animator& from, const engine::AnimatorStateInfo& state, int layerIndex) override;

 protected:
  void Awake() override;
  // A clip naming a state the layer lacks is an error, named with the object.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  void PutOn(const AnimatorStateClip& clip, bool entering);
  void StopObserving();

  engine::Animator* observed_ = nullptr;
  engine::Handle<engine::Animator> observedHandle_;
};

}  // namespace orvo
