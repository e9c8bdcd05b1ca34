#pragma once
// Walks its object over a navigation area to a destination, on the engine's frame and in scaled
// time (it stands still while the time scale is 0). It speeds up by `acceleration` up to `speed`,
// and with `autoBraking` slows down so as to come to rest `stoppingDistance` short of the end.
//
// Notifications: `onMoved` with the new world position in every frame in which it moved;
// `onArrived` when it comes to rest at the end of its path; `onStopped` after every stop — on
// arrival, on every Stop() (walking or not) and when a destination cannot be reached.
//
// The agent reads its place from its transform each frame, so whoever moves the object (a warp, a
// tween) moves the agent; a walk in progress then re-plans from there, as it does when its area
// changes (a polygon switched, the area switched off, another area given).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/navigation/nav_mesh.h"

namespace orvo::navigation {

class NavigationArea;

class NavigationAgent final : public engine::Component {
 public:
  explicit NavigationAgent(engine::GameObject& owner);
  ~NavigationAgent() override;
  std::string_view TypeName() const override { return "NavigationAgent"; }

  float speed = 3.5f;  // the most it walks, in units per second
  float acceleration = 8;  // units per second per second; 0 or less starts and stops at full speed
  float stoppingDistance = 0;
  bool autoBraking = true;

  NavigationArea* area() const;
  // The area it walks on from now on (the walk mask); a walk in progress re-plans over it.
  void SetArea(NavigationArea* area);
  // An area known only once the object wakes: content sets this, since references may resolve
  // after the component's fields are read. Awake takes what it returns.
  void SetAreaSource(std::function<NavigationArea*()> source);

  // Plans from where it stands and starts (or goes on) walking. A point off the area leads to the
  // nearest point it can reach. False, after a stop, when nothing can be reached: no area, an area
  // switched off, or a point on a part of the area not joined to the agent's.
  bool SetDestination(engine::Vector2 destination);
  void Stop();

  bool isMoving() const { return moving_; }
  float currentSpeed() const { return currentSpeed_; }
  float maxSpeed() const { return speed; }
  engine::Vector2 velocity() const { return velocity_; }
  // Where the current or last walk ends (the reachable point, when the point asked was not).
  engine::Vector2 destination() const { return destination_; }
  PathStatus pathStatus() const { return pathStatus_; }
  // The corners still ahead, the next first, the end last.
  const std::vector<engine::Vector2>& path() const { return corners_; }
  float remainingDistance() const;
  engine::Vector3 position() const;

  engine::Event<engine::Vector3> onMoved;
  engine::Event<> onArrived;
  engine::Event<> onStopped;

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool Plan(engine::Vector2 from);
  void Halt();
  void Arrive();

  engine::Handle<NavigationArea> area_;
  std::function<NavigationArea*()> areaSource_;
  std::uint64_t areaVersion_ = 0;
  bool moving_ = false;
  float currentSpeed_ = 0;
  engine::Vector2 velocity_;
  engine::Vector2 asked_;  // the point asked for; re-plans aim at it again
  engine::Vector2 destination_;
  PathStatus pathStatus_ = PathStatus::Invalid;
  std::vector<engine::Vector2> corners_;
  engine::Vector2 lastPosition_;
};

}  // namespace orvo::navigation
