/*
 * Plays an animator controller's states: per layer it keeps a current state, an optional next
 * state being blended in, and their times. Bind turns the controller's names into hashes and
 * indices, and Rebind puts values and layers back to their start. Each Advance steps the layers in
 * order: times move, passed animation events are collected, then, unless a blend is running, the
 * first transition that holds begins. Observers are called in the middle of this and may change
 * the animator, so no reference into layers_ may be used after a Notify without looking it up
 * again.
 */
#include "platform/engine/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/engine/animators.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace orvo::engine {

namespace {
const char* TypeLabel(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "Float";
    case AnimatorParameterType::Int: return "Int";
    case AnimatorParameterType::Bool: return "Bool";
    case AnimatorParameterType::Trigger: return "Trigger";
  }
  return "?";
}

std::string HashLabel(int hash) { return std::to_string(hash); }

// Times are in passes, not seconds: 0.5 s at speed 1 in a state 2 s long adds 0.25. A looping
// state's time goes on past 1, so its whole part counts the passes done.
double AdvanceTime(const AnimatorStateData& state, double time, float dt) {
  // Without a length there is nothing to divide by: a loop stands still, and a single pass is over
  // at once.
  if (!(state.length > 0)) return state.loop ? time : 1;
  double next = time + static_cast<double>(dt) * state.speed / state.length;
  // A state that does not loop holds at its ends (unless it was put beyond them).
  if (!state.loop) {
    // From 0.9 a step to 1.15 stops at 1; a state put at 1.5 stays at 1.5 instead of being drawn
    // back.
    if (next > 1) next = std::max(1.0, time);
    if (next < 0) next = std::min(0.0, time);
  }
  return next;
}
}  // namespace

Animator::Animator(GameObject& owner) : Component(owner) {}

Animator::~Animator() = default;

// The controller is not copied, and bound states point into its data, so it must live as long as
// it is bound. Null leaves the animator without parameters or layers.
void Animator::SetController(const AnimatorControllerData* controller) {
  controller_ = controller;
  Bind();
}

void Animator::SetControllerSource(std::function<const AnimatorControllerData*()> source) {
  source_ = std::move(source);
}

void Animator::Awake() {
  if (source_) SetController(source_());
}

void Animator::OnEnable() {
  engine().animators().Add(*this);
  registered_ = true;
}

void Animator::OnDisable() {
  if (registered_) engine().animators().Remove(*this);
  registered_ = false;
}

void Animator::Bind() {
  parameters_.clear();
  layers_.clear();
  if (!controller_) return;
  // Same order as the controller's list; Rebind pairs the two by index.
  for (const AnimatorParameterData& p : controller_->parameters)
    parameters_.push_back({AnimatorHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
  for (const AnimatorLayerData& data : controller_->layers) {
    Layer layer;
    layer.weight = data.weight;
    // Both hashes are kept so that PlayState accepts a bare state name as well as layer name, dot,
    // state name.
    for (const AnimatorStateData& s : data.states)
      layer.states.push_back({&s, AnimatorHash(s.name), AnimatorHash(data.name + "." + s.name)});
    // Later code indexes the current state without a check, so an empty layer cannot stay. Layers
    // after it move down one number.
    if (layer.states.empty()) {
      log::Warning("Animator layer `" + data.name + "` has no states; it is left out.");
      continue;
    }
    const auto stateIndex = [&layer](std::string_view name) {
      const int hash = AnimatorHash(name);
      for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].shortNameHash == hash) return static_cast<int>(i);
      return -1;
    };
    // An unknown default gives -1, which max turns into the first state.
    if (!data.defaultState.empty()) layer.defaultState = std::max(0, stateIndex(data.defaultState));
    for (const AnimatorTransitionData& t : data.transitions) {
      // Here -1 stands for any state, but it is also what an unknown name gives, so the test below
      // looks at the name as well.
      const int from = t.from == kAnyAnimatorState ? -1 : stateIndex(t.from);
      const int to = stateIndex(t.to);
      if (to < 0 || (from < 0 && t.from != kAnyAnimatorState)) {
        log::Warning("Animator transition `" + t.from + "` -> `" + t.to + "` names an unknown state; it is left out.");
        continue;
      }
      Transition resolved{from, to, {}, t.hasExitTime, t.exitTime, t.duration};
      for (const AnimatorConditionData& c : t.conditions) {
        const int hash = AnimatorHash(c.parameter);
        const auto it = std::find_if(parameters_.begin(), parameters_.end(),
                                     [hash](const Parameter& p) { return p.hash == hash; });
        // A condition on nothing never holds, so the transition stays but is never taken.
        resolved.conditions.push_back(
            {it == parameters_.end() ? -1 : static_cast<int>(it - parameters_.begin()), c.mode, c.threshold});
      }
      layer.transitions.push_back(std::move(resolved));
    }
    layers_.push_back(std::move(layer));
  }
  Rebind();
}

// Starts over without telling observers of any exit. Layer weights set at run time stay, while
// Bind reads them anew.
void Animator::Rebind() {
  if (!controller_) return;
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    const AnimatorParameterData& p = controller_->parameters[i];
    parameters_[i].f = p.defaultFloat;
    parameters_[i].i = p.defaultInt;
    parameters_[i].b = p.defaultBool;
  }
  for (Layer& layer : layers_) {
    layer.current = layer.defaultState;
    layer.time = 0;
    layer.next = -1;
    layer.nextTime = 0;
    layer.elapsed = 0;
    layer.duration = 0;
    // The default state's entry is told by the next step, so observers added between binding and
    // that step still hear it.
    layer.announce = true;
  }
}

Animator::Parameter* Animator::Find(int hash, const std::string& label, AnimatorParameterType type,
                                    bool triggerReadsAsBool) {
  return const_cast<Parameter*>(std::as_const(*this).Find(hash, label, type, triggerReadsAsBool));
}

// The label is for the log only. A missing parameter or one of the wrong type gives a warning and
// null, so setters then do nothing and getters return 0 or false.
const Animator::Parameter* Animator::Find(int hash, const std::string& label, AnimatorParameterType type,
                                          bool triggerReadsAsBool) const {
  const auto it =
      std::find_if(parameters_.begin(), parameters_.end(), [hash](const Parameter& p) { return p.hash == hash; });
  if (it == parameters_.end()) {
    log::Warning("Parameter `" + label + "` does not exist.");
    return nullptr;
  }
  // A trigger keeps its state in the same field as a bool, so GetBool can read it, but SetBool
  // does not write it.
  const bool fits = it->type == type ||
                    (triggerReadsAsBool && type == AnimatorParameterType::Bool && it->type == AnimatorParameterType::Trigger);
  if (!fits) {
    const auto article = [](AnimatorParameterType t) { return t == AnimatorParameterType::Int ? "an " : "a "; };
    log::Warning("Parameter `" + label + "` is " + article(it->type) + TypeLabel(it->type) + ", not " + article(type) +
                 TypeLabel(type) + ".");
    return nullptr;
  }
  return &*it;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* p = Find(AnimatorHash(name), std::string(name), AnimatorParameterType::Bool)) p->b = value;
}
void Animator::SetBool(int id, bool value) {
  if (Parameter* p = Find(id, HashLabel(id), AnimatorParameterType::Bool)) p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(AnimatorHash(name), std::string(name), AnimatorParameterType::Bool, true);
  return p && p->b;
}
bool Animator::GetBool(int id) const {
  const Parameter* p = Find(id, HashLabel(id), AnimatorParameterType::Bool, true);
  return p && p->b;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Parameter* p = Find(AnimatorHash(name), std::string(name), AnimatorParameterType::Int)) p->i = value;
}
void Animator::SetInteger(int id, int value) {
  if (Parameter* p = Find(id, HashLabel(id), AnimatorParameterType::Int)) p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = Find(AnimatorHash(name), std::string(name), AnimatorParameterType::Int);
  return p ? p->i : 0;
}
int Animator::GetInteger(int id) const {
  const Parameter* p = Find(id, HashLabel(id), AnimatorParameterType::Int);
  return p ? p->i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* p = Find(AnimatorHash(name), std::string(name), AnimatorParameterType::Float)) p->f = value;
}
void Animator::SetFloat(int id, float value) {
  if (Parameter* p = Find(id, HashLabel(id), AnimatorParameterType::Float)) p->f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Find(AnimatorHash(name), std::string(name), AnimatorParameterType::Float);
  return p ? p->f : 0;
}
float Animator::GetFloat(int id) const {
  const Parameter* p = Find(id, HashLabel(id), AnimatorParameterType::Float);
  return p ? p->f : 0;
}
// The trigger stays set until a transition with a Set condition on it is taken, or until
// ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
  if (Parameter* p = Find(AnimatorHash(name), std::string(name), AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::SetTrigger(int id) {
  if (Parameter* p = Find(id, HashLabel(id), AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = Find(AnimatorHash(name), std::string(name), AnimatorParameterType::Trigger)) p->b = false;
}
void Animator::ResetTrigger(int id) {
  if (Parameter* p = Find(id, HashLabel(id), AnimatorParameterType::Trigger)) p->b = false;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  PlayState(AnimatorHash(state), std::string(state), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  PlayState(stateHash, HashLabel(stateHash), layer, normalizedTime);
}

// Switches at once, with no blend, and drops a transition under way. Playing the current state
// again restarts it, and observers hear it both entered and left.
void Animator::PlayState(int stateHash, const std::string& label, int layer, float normalizedTime) {
  if (layer < 0 || layer >= layerCount()) {
    log::Warning("Animator has no layer " + std::to_string(layer) + " to play `" + label + "` in.");
    return;
  }
  const auto index = static_cast<std::size_t>(layer);
  Layer& l = layers_[index];
  const auto it = std::find_if(l.states.begin(), l.states.end(), [stateHash](const State& s) {
    return s.shortNameHash == stateHash || s.fullPathHash == stateHash;
  });
  if (it == l.states.end()) {
    log::Warning("State `" + label + "` does not exist in layer " + std::to_string(layer) + ".");
    return;
  }
  // The infos are made before the first Notify, since an observer may rebuild the layers and leave
  // l dangling.
  const AnimatorStateInfo left = Info(l, l.current, l.time);
  const bool hadNext = l.next >= 0;
  const AnimatorStateInfo dropped = hadNext ? Info(l, l.next, l.nextTime) : AnimatorStateInfo{};
  l.current = static_cast<int>(it - l.states.begin());
  l.time = normalizedTime;
  l.next = -1;
  // The entry is told right here; a pending announcement would tell it again on the next step.
  l.announce = false;
  const AnimatorStateInfo entered = Info(l, l.current, l.time);
  Notify(Notice::EnterStart, entered, index);
  Notify(Notice::Entered, entered, index);
  if (hadNext) Notify(Notice::Exit, dropped, index);
  Notify(Notice::Exit, left, index);
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[static_cast<std::size_t>(layer)].weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount()) layers_[static_cast<std::size_t>(layer)].weight = weight;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  return Info(l, l.current, l.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (!IsInTransition(layer)) return {};
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  return Info(l, l.next, l.nextTime);
}

float Animator::GetTransitionProgress(int layer) const {
  if (!IsInTransition(layer)) return 0;
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  return l.duration > 0 ? std::clamp(l.elapsed / l.duration, 0.0f, 1.0f) : 1;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].next >= 0;
}

void Animator::AddObserver(IAnimatorObserver* observer) {
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) observers_.push_back(observer);
}

void Animator::RemoveObserver(IAnimatorObserver* observer) { std::erase(observers_, observer); }

void Animator::Advance(float deltaTime) {
  // Scales playback and the progress of transitions alike.
  const float dt = deltaTime * speed;
  // Observers may rebind or replace the controller, so every step re-checks the layer.
  for (std::size_t i = 0; i < layers_.size(); ++i) Step(i, dt);
}

// Searches by itself instead of through Find, which would log a warning every step; a missing or
// non-float parameter means normal speed.
float Animator::SpeedMultiplier(const AnimatorStateData& state) const {
  if (state.speedParameter.empty()) return 1;
  const int id = AnimatorHash(state.speedParameter);
  for (const Parameter& p : parameters_)
    if (p.hash == id && p.type == AnimatorParameterType::Float) return p.f;
  return 1;
}

// Events are gathered while the layer moves and sent once it is done, so an observer that rebinds
// cannot pull the layer away in mid-step. They therefore come after the state notices of the same
// step.
void Animator::Step(std::size_t index, float dt) {
  std::vector<AnimationEvent> events;
  StepLayer(index, dt, events);
  const int number = static_cast<int>(index);
  for (const AnimationEvent& event : events) {
    const std::vector<IAnimatorObserver*> observers = observers_;
    for (IAnimatorObserver* o : observers)
      if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) o->OnAnimationEvent(*this, event, number);
  }
}

// Finds the events later than before, up to and including after, so a moment on the border of two
// steps fires once. Nothing fires when time stands still or runs backwards.
void Animator::CollectEvents(const Layer& l, int state, double before, double after, float weight,
                             std::vector<AnimationEvent>& events) const {
  const AnimatorStateData& data = *l.states[static_cast<std::size_t>(state)].data;
  if (data.events.empty() || !(after > before) || !(data.length > 0)) return;
  // Each moment passed, in the order playback passed them.
  std::vector<std::pair<double, const AnimationEventData*>> passed;
  for (const AnimationEventData& e : data.events) {
    // Event times are in the unit of the length, moments in passes. For a loop going from 0.9 to
    // 2.3 with a moment of 0.25, k starts at ceil(0.65) = 1, giving 1.25 and 2.25.
    const double moment = static_cast<double>(e.time) / data.length;
    if (!data.loop) {
      if (before < moment && moment <= after) passed.emplace_back(moment, &e);
      continue;
    }
    // Loop k passes it at k + moment.
    for (double k = std::ceil(before - moment); k + moment <= after; ++k)
      if (k + moment > before) passed.emplace_back(k + moment, &e);
  }
  // The loop above adds every pass of one event before the next event, so times are mixed; a
  // stable sort keeps events of equal time in their authored order.
  std::stable_sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const AnimatorStateInfo info = Info(l, state, after);
  for (const auto& [when, e] : passed) events.push_back({e->functionName, info, weight, e->stringParameter});
}

void Animator::StepLayer(std::size_t index, float dt, std::vector<AnimationEvent>& events) {
  if (layers_[index].announce) {
    layers_[index].announce = false;
    const AnimatorStateInfo info = Info(layers_[index], layers_[index].current, layers_[index].time);
    Notify(Notice::EnterStart, info, index);
    Notify(Notice::Entered, info, index);
    // An observer may have put in a controller with fewer layers; l is taken only after this, for
    // the same reason.
    if (index >= layers_.size()) return;
  }
  Layer& l = layers_[index];
  // While a transition runs no other is looked at, so conditions cannot cut it short; Play can.
  if (l.next >= 0) {
    const double before = l.time, nextBefore = l.nextTime;
    const AnimatorStateData& current = *l.states[static_cast<std::size_t>(l.current)].data;
    const AnimatorStateData& next = *l.states[static_cast<std::size_t>(l.next)].data;
    l.time = AdvanceTime(current, l.time, dt * SpeedMultiplier(current));
    l.nextTime = AdvanceTime(next, l.nextTime, dt * SpeedMultiplier(next));
    l.elapsed += dt;
    // At 0.1 s of a 0.4 s transition blend is 0.25: events of the state being left get 0.75 of the
    // layer's weight, those of the next state 0.25.
    const float blend = l.duration > 0 ? std::clamp(l.elapsed / l.duration, 0.0f, 1.0f) : 1;
    CollectEvents(l, l.current, before, l.time, (1 - blend) * l.weight, events);
    CollectEvents(l, l.next, nextBefore, l.nextTime, blend * l.weight, events);
    // Comes after collecting, since Finish replaces the current state and calls observers.
    if (l.elapsed >= l.duration) Finish(index);
    return;
  }
  const double before = l.time;
  const AnimatorStateData& current = *l.states[static_cast<std::size_t>(l.current)].data;
  l.time = AdvanceTime(current, l.time, dt * SpeedMultiplier(current));
  CollectEvents(l, l.current, before, l.time, l.weight, events);
  // Transitions from any state go first, then those of the current state, each in authored order;
  // the first that holds wins.
  for (const bool any : {true, false}) {
    for (const Transition& t : l.transitions) {
      if ((t.from < 0) != any || (!any && t.from != l.current)) continue;
      if (!Holds(l, t, before)) continue;
      // Only the taken transition uses up its triggers. It happens before Begin, whose observers
      // may set them again or rebind, which would destroy t.
      for (const Condition& c : t.conditions)
        if (c.mode == AnimatorConditionMode::Set) parameters_[static_cast<std::size_t>(c.parameter)].b = false;
      Begin(index, t);
      return;
    }
  }
}

bool Animator::Holds(const Layer& l, const Transition& t, double before) const {
  // Otherwise an any-state transition whose condition stays true would restart its own target
  // again and again.
  if (t.from < 0 && t.to == l.current) return false;
  if (t.hasExitTime) {
    const bool loop = l.states[static_cast<std::size_t>(l.current)].data->loop;
    // A loop meets its exit time once per pass. With 0.75, a step from 1.7 to 1.8 gives
    // floor(1.05) = 1 over floor(0.95) = 0 and is met; 1.8 to 1.9 is not. The second test keeps an
    // exit time above 1 from being met in an earlier pass.
    const bool met = loop ? std::floor(l.time - t.exitTime) > std::floor(before - t.exitTime) && l.time >= t.exitTime
                          : l.time >= t.exitTime;
    if (!met) return false;
  }
  for (const Condition& c : t.conditions) {
    // The parameter was not found in Bind; returning here also keeps -1 from being used as an
    // index.
    if (c.parameter < 0) return false;
    const Parameter& p = parameters_[static_cast<std::size_t>(c.parameter)];
    const float value = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::True: ok = p.b; break;
      case AnimatorConditionMode::False: ok = !p.b; break;
      // True also reads a trigger but leaves it set; only Set uses it up when the transition is
      // taken.
      case AnimatorConditionMode::Set: ok = p.type == AnimatorParameterType::Trigger && p.b; break;
      case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
      case AnimatorConditionMode::Less: ok = value < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = value == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = value != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Begin(std::size_t index, const Transition& t) {
  Layer& l = layers_[index];
  l.next = t.to;
  l.nextTime = 0;
  l.elapsed = 0;
  l.duration = t.duration;
  Notify(Notice::EnterStart, Info(l, l.next, l.nextTime), index);
  // Without a duration the change completes in this same step. The layer is looked up again
  // because an observer may have rebound or called Play, which leaves no next state.
  if (index < layers_.size() && layers_[index].next >= 0 && !(layers_[index].duration > 0)) Finish(index);
}

void Animator::Finish(std::size_t index) {
  Layer& l = layers_[index];
  const AnimatorStateInfo left = Info(l, l.current, l.time);
  l.current = l.next;
  // The new state carries on from the time it reached while blending in.
  l.time = l.nextTime;
  l.next = -1;
  Notify(Notice::Entered, Info(l, l.current, l.time), index);
  Notify(Notice::Exit, left, index);
}

AnimatorStateInfo Animator::Info(const Layer& l, int state, double time) const {
  const State& s = l.states[static_cast<std::size_t>(state)];
  return {s.fullPathHash, s.shortNameHash, static_cast<float>(time), s.data->length, s.data->loop, s.data->speed};
}

void Animator::Notify(Notice notice, const AnimatorStateInfo& info, std::size_t layer) {
  const int number = static_cast<int>(layer);
  // A copy: observers may add or remove observers while hearing.
  const std::vector<IAnimatorObserver*> observers = observers_;
  for (IAnimatorObserver* o : observers) {
    // One removed by an earlier observer may no longer exist, so it must not be called.
    if (std::find(observers_.begin(), observers_.end(), o) == observers_.end()) continue;
    switch (notice) {
      case Notice::EnterStart: o->OnStateEnterStart(*this, info, number); break;
      case Notice::Entered: o->OnStateEntered(*this, info, number); break;
      case Notice::Exit: o->OnStateExit(*this, info, number); break;
    }
  }
}

// Watches one animator at a time: an earlier one is let go first. An object without an Animator
// leaves nothing to hear from, and the observer is kept as a bare pointer until Stop.
void AnimatorObservation::Watch(const GameObject& object, IAnimatorObserver& observer) {
  Stop();
  animator_ = Handle<Animator>(object.GetComponent<Animator>());
  observer_ = &observer;
  if (Animator* watched = animator_.Get()) watched->AddObserver(observer_);
}

void AnimatorObservation::Stop() {
  if (Animator* watched = animator_.Get(); watched && observer_) watched->RemoveObserver(observer_);
  animator_ = {};
  observer_ = nullptr;
}

}  // namespace orvo::engine
