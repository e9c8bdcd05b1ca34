/*
 * Carries an object along a list of corners. SetDestination keeps the point asked for and Plan
 * turns it into corners_; Update then re-plans if the object or its area has changed, picks a
 * speed, uses up corners and writes the transform. Failed plans, stops and arrivals go through
 * Halt, which clears the walking state before the events are raised.
 */
#include "platform/navigation/navigation_agent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/navigation/navigation_area.h"

namespace orvo::navigation {

namespace {
// Closer than this counts as there: float corners do not meet exactly.
constexpr float kArrived = 1e-4f;
}  // namespace

NavigationAgent::NavigationAgent(engine::GameObject& owner) : Component(owner) {}

NavigationAgent::~NavigationAgent() = default;

NavigationArea* NavigationAgent::area() const { return area_.Get(); }

void NavigationAgent::SetArea(NavigationArea* area) {
  // Dropping the source keeps a later Awake from replacing the area given here.
  area_ = engine::Handle<NavigationArea>(area);
  areaSource_ = nullptr;
  if (moving_) Plan(position().xy());
}

void NavigationAgent::SetAreaSource(std::function<NavigationArea*()> source) { areaSource_ = std::move(source); }

void NavigationAgent::Awake() {
  if (areaSource_) {
    area_ = engine::Handle<NavigationArea>(areaSource_());
    areaSource_ = nullptr;
  }
}

engine::Vector3 NavigationAgent::position() const { return transform().position(); }

float NavigationAgent::remainingDistance() const {
  if (corners_.empty()) return 0;
  const engine::Vector2 here = position().xy();
  float distance = (corners_.front() - here).Magnitude();
  for (std::size_t i = 1; i < corners_.size(); ++i) distance += (corners_[i] - corners_[i - 1]).Magnitude();
  return distance;
}

bool NavigationAgent::SetDestination(engine::Vector2 destination) {
  asked_ = destination;
  return Plan(position().xy());
}

bool NavigationAgent::Plan(engine::Vector2 from) {
  NavigationArea* walkOn = area();
  NavigationPath path;
  if (walkOn) path = walkOn->FindPath(from, asked_);
  if (path.status == PathStatus::Invalid) {
    pathStatus_ = PathStatus::Invalid;
    Halt();
    onStopped();
    return false;
  }
  // Read after FindPath, which can rebuild the mesh and raise the version; an earlier reading
  // would make the next Update plan again.
  areaVersion_ = walkOn->version();
  pathStatus_ = path.status;
  destination_ = path.corners.back();
  // The first corner is the start itself, so it is dropped. currentSpeed_ is left alone, so a
  // re-plan goes on at the speed already reached.
  corners_.assign(path.corners.begin() + 1, path.corners.end());
  lastPosition_ = from;
  moving_ = true;
  return true;
}

void NavigationAgent::Stop() {
  Halt();
  onStopped();
}

void NavigationAgent::Halt() {
  moving_ = false;
  currentSpeed_ = 0;
  velocity_ = {};
  corners_.clear();
}

void NavigationAgent::Arrive() {
  Halt();
  onArrived();
  onStopped();
}

void NavigationAgent::Update() {
  if (!moving_) return;
  const float dt = engine().time().deltaTime;
  if (dt <= 0) return;
  engine::Vector2 here = position().xy();
  const NavigationArea* walkOn = area();
  if (!(here == lastPosition_) || !walkOn || walkOn->version() != areaVersion_) {
    if (!Plan(here)) return;
  }

  const float remaining = remainingDistance();
  const float toGo = std::max(0.0f, remaining - stoppingDistance);
  if (toGo <= kArrived) {
    Arrive();
    return;
  }
  float target = speed;
  // The highest speed that can still brake to rest within toGo: with acceleration 8 and 1 unit
  // left, sqrt(16) = 4.
  if (autoBraking && acceleration > 0) target = std::min(target, std::sqrt(2 * acceleration * toGo));
  currentSpeed_ = acceleration > 0 ? std::min(currentSpeed_ + acceleration * dt, target) : target;
  // Braking can ask for less than the speed already reached.
  currentSpeed_ = std::min(currentSpeed_, target);

  float step = currentSpeed_ * dt;
  // Decided before the walk below uses up step; the slack lets a step that falls a rounding error
  // short still arrive.
  const bool arriving = step >= toGo - kArrived;
  step = std::min(step, toGo);
  const engine::Vector2 start = here;
  // One frame may pass several corners: with a step of 1 and the next corner 0.4 away, 0.6 is left
  // for the following leg.
  while (step > 0 && !corners_.empty()) {
    const engine::Vector2 delta = corners_.front() - here;
    const float length = delta.Magnitude();
    if (length <= step) {
      here = corners_.front();
      step -= length;
      corners_.erase(corners_.begin());
    } else {
      here = here + delta * (step / length);
      step = 0;
    }
  }
  velocity_ = (here - start) * (1 / dt);
  engine::Vector3 world = position();
  world.x = here.x;
  world.y = here.y;
  transform().SetPosition(world);
  lastPosition_ = here;
  onMoved(world);
  if (arriving) Arrive();
}

}  // namespace orvo::navigation
