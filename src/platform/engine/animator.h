#pragma once
// An animation state machine on a scene object. It plays one state per layer of its controller,
// moving on along the controller's transitions as their conditions on the parameters hold.
//
// Each frame (the engine's Animation phase) a layer's time advances by scaled delta time × the
// animator's `speed` × the state's speed ÷ its length. A looping state's normalized time keeps
// counting loops; any other state stops at 1. Outside a transition the layer checks its
// transitions, "Any" ones first, then those from the current state, each in authored order, and
// takes the first that holds; a running transition is not interrupted. An exit time is met by a
// looping state whenever its time passes exitTime + a whole number of loops, by any other state
// once its time is at exitTime or later. The triggers a transition tests are reset when it is taken.
// A transition lasts `duration` seconds of animator time (no time at 0); both states advance
// meanwhile. "Any" transitions never lead into the state the layer is already in.
//
// Observers hear, in this order: OnStateEnterStart when a state starts being entered (its
// transition begins), OnStateEntered when the transition ends, then OnStateExit for the state it
// left. Play goes through the same three at once. After binding a controller (or Rebind), the next
// frame announces each layer's default state with OnStateEnterStart and OnStateEntered. Observers
// may Play, Rebind or rebind from a notification, but not destroy the animator.
//
// A state's events are told with OnAnimationEvent after the frame's step of their layer, for each
// time its playback passed the event's moment in that frame (after the time it stood at, up to and
// including the time it reached; a looping state passes each moment once a loop, so an event at 0
// comes round at the end of every loop). Both states of a transition tell theirs, each with its
// weight in the blend: the state left fades from 1 to 0 over the transition, the state entered
// rises from 0 to 1, each times the layer's weight.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animator_controller_data.h"
#include "platform/engine/animator_state_info.h"
#include "platform/engine/component.h"

namespace orvo::engine {

class Animator;

// Normal follows the scaled clock; UnscaledTime keeps playing while the game's time stands still
// (the interaction icons animate over a paused game).
enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimationEvent {
  std::string functionName;
  AnimatorStateInfo state;  // of the state whose playback passed it
  float weight = 1;
  std::string stringParameter{};
};

class IAnimatorObserver {
 public:
  virtual ~IAnimatorObserver() = default;
  virtual void OnAnimationEvent(Animator& /*animator*/, const AnimationEvent& /*event*/, int /*layer*/) {}
  virtual void OnStateEnterStart(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateEntered(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

class Animator : public Component {
 public:
  explicit Animator(GameObject& owner);
  ~Animator() override;
  std::string_view TypeName() const override { return "Animator"; }

  static int StringToHash(std::string_view name) { return AnimatorHash(name); }

  // Binds a controller and rebinds. The animator keeps pointers into it, so it must stay unchanged
  // while bound, and outlive the animator or be replaced first.
  void SetController(const AnimatorControllerData* controller);
  // A controller found only once the object wakes: content sets this, since references may
  // resolve after the component's fields are read. Awake binds what it returns.
  void SetControllerSource(std::function<const AnimatorControllerData*()> source);
  const AnimatorControllerData* controller() const { return controller_; }

  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // Unknown names log a warning and change nothing (reads give the type's zero). A trigger reads
  // as a Bool.
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);

  // Jumps to a state (by name, full path or either hash), ending any transition of the layer.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  void Play(int stateHash, int layer = 0, float normalizedTime = 0);
  // Parameters back to their defaults, every layer back to its default state at time 0.
  void Rebind();

  int layerCount() const { return static_cast<int>(layers_.size()); }
  float GetLayerWeight(int layer) const;
  // Nothing for a layer that does not exist.
  void SetLayerWeight(int layer, float weight);
  // A default value for a layer that does not exist.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The state being entered; a default value outside a transition.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // How far the layer's transition has gone, 0 to 1: the weight of the state being entered in the
  // blend. 0 outside a transition.
  float GetTransitionProgress(int layer) const;

  // Not owned; remove an observer before it goes.
  void AddObserver(IAnimatorObserver* observer);
  void RemoveObserver(IAnimatorObserver* observer);

  // One frame of `deltaTime` scaled seconds; the engine's Animation phase calls it.
  void Advance(float deltaTime);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  struct Parameter {
    int hash;
    AnimatorParameterType type;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct Condition {
    int parameter;
    AnimatorConditionMode mode;
    float threshold;
  };
  struct Transition {
    int from;  // -1: any state
    int to;
    std::vector<Condition> conditions;
    bool hasExitTime;
    float exitTime;
    float duration;
  };
  struct State {
    const AnimatorStateData* data;
    int shortNameHash;
    int fullPathHash;
  };
  struct Layer {
    float weight = 1;
    std::vector<State> states;
    int defaultState = 0;
    std::vector<Transition> transitions;
    int current = 0;
    double time = 0;
    int next = -1;
    double nextTime = 0;
    float elapsed = 0;
    float duration = 0;
    bool announce = false;
  };
  enum class Notice { EnterStart, Entered, Exit };

  void Bind();
  Parameter* Find(int hash, const std::string& label, AnimatorParameterType type, bool triggerReadsAsBool = false);
  const Parameter* Find(int hash, const std::string& label, AnimatorParameterType type,
                        bool triggerReadsAsBool = false) const;
  void PlayState(int stateHash, const std::string& label, int layer, float normalizedTime);
  void Step(std::size_t layer, float dt);
  void StepLayer(std::size_t layer, float dt, std::vector<AnimationEvent>& events);
  // The value of the state's speed parameter, 1 without one.
  float SpeedMultiplier(const AnimatorStateData& state) const;
  // The events of `state` passed between two of its normalized times.
  void CollectEvents(const Layer& layer, int state, double before, double after, float weight,
                     std::vector<AnimationEvent>& events) const;
  bool Holds(const Layer& layer, const Transition& t, double before) const;
  void Begin(std::size_t layer, const Transition& t);
  void Finish(std::size_t layer);
  AnimatorStateInfo Info(const Layer& layer, int state, double time) const;
  void Notify(Notice notice, const AnimatorStateInfo& info, std::size_t layer);

  const AnimatorControllerData* controller_ = nullptr;
  std::function<const AnimatorControllerData*()> source_;
  std::vector<Parameter> parameters_;
  std::vector<Layer> layers_;
  std::vector<IAnimatorObserver*> observers_;
  bool registered_ = false;
};

// An observer's hold on the Animator beside it: added when it starts watching, removed when it
// stops or goes, and let go of if the animator goes first.
class AnimatorObservation {
 public:
  AnimatorObservation() = default;
  ~AnimatorObservation() { Stop(); }
  AnimatorObservation(const AnimatorObservation&) = delete;
  AnimatorObservation& operator=(const AnimatorObservation&) = delete;

  // Watches the object's Animator, if it has one.
  void Watch(const GameObject& object, IAnimatorObserver& observer);
  void Stop();
  Animator* animator() const { return animator_.Get(); }

 private:
  Handle<Animator> animator_;
  IAnimatorObserver* observer_ = nullptr;
};

}  // namespace orvo::engine
