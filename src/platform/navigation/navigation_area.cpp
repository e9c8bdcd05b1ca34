/*
 * Holds polygons in local space and turns them into a world-space mesh on demand. The queries
 * first rule out an area that is not walkable or has no polygons, then go through Mesh, which
 * reuses the built mesh while the object's placement is unchanged. Changes raise version_, which
 * tells agents to plan again.
 */
#include "platform/navigation/navigation_area.h"

#include <stdexcept>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace orvo::navigation {

namespace {

std::string Describe(const ShapeProblem& p) {
  std::string where = "polygon " + std::to_string(p.polygon);
  // Tests whether a hole is given, not its number, so hole 0 is named too.
  if (p.hole) where += ", hole " + std::to_string(*p.hole);
  return where + ": " + p.problem;
}

}  // namespace

NavigationArea::NavigationArea(engine::GameObject& owner) : Component(owner) {}

NavigationArea::~NavigationArea() = default;

void NavigationArea::SetPolygons(std::vector<AreaPolygon> polygons) {
  if (polygons.empty()) throw std::invalid_argument("an area needs at least one polygon");
  if (const auto problem = FindShapeProblem(polygons)) throw std::invalid_argument(Describe(*problem));
  polygons_ = std::move(polygons);
  mesh_.reset();
  ++version_;
}

bool NavigationArea::SetPolygonEnabled(std::string_view id, bool enabled) {
  bool found = false;
  bool changed = false;
  for (std::size_t i = 0; i < polygons_.size(); ++i) {
    AreaPolygon& polygon = polygons_[i];
    // A polygon without an id is never matched, not even by an empty argument.
    if (polygon.id.empty() || polygon.id != id) continue;
    found = true;
    if (polygon.enabled == enabled) continue;
    polygon.enabled = enabled;
    changed = true;
    // A built mesh is switched in place. The index fits because Mesh hands the polygons over in
    // this same order.
    if (mesh_) mesh_->SetPolygonEnabled(i, enabled);
  }
  if (changed) ++version_;
  return found;
}

std::optional<bool> NavigationArea::IsPolygonEnabled(std::string_view id) const {
  for (const AreaPolygon& polygon : polygons_)
    if (!polygon.id.empty() && polygon.id == id) return polygon.enabled;
  return std::nullopt;
}

NavigationArea::Placement NavigationArea::CurrentPlacement() const {
  const engine::Transform& t = transform();
  return {t.position(), t.rotation(), t.lossyScale()};
}

NavMesh& NavigationArea::Mesh() {
  const Placement now = CurrentPlacement();
  if (mesh_ && builtAt_ == now) return *mesh_;
  if (polygons_.empty()) throw std::invalid_argument("`" + gameObject().Path() + "` has no polygons to walk on");
  std::vector<AreaPolygon> world = polygons_;
  const engine::Transform& t = transform();
  // Local points lie at z 0, and the world z is dropped after the transform.
  auto place = [&t](engine::Vector2& p) { p = t.TransformPoint({p.x, p.y, 0}).xy(); };
  for (AreaPolygon& polygon : world) {
    for (engine::Vector2& p : polygon.points) place(p);
    for (auto& hole : polygon.holes)
      for (engine::Vector2& p : hole) place(p);
  }
  // If this throws, builtAt_ keeps its old value and the next call tries again.
  mesh_ = std::make_unique<NavMesh>(world);
  // New polygons in the same place were already counted by SetPolygons.
  if (builtAt_ != now) ++version_;
  builtAt_ = now;
  return *mesh_;
}

const NavMesh& NavigationArea::mesh() { return Mesh(); }

NavigationPath NavigationArea::FindPath(engine::Vector2 from, engine::Vector2 to) {
  if (!walkable() || polygons_.empty()) return {};
  return Mesh().FindPath(from, to);
}

bool NavigationArea::Contains(engine::Vector2 point) {
  return walkable() && !polygons_.empty() && Mesh().Contains(point);
}

std::optional<engine::Vector2> NavigationArea::NearestPoint(engine::Vector2 point) {
  if (!walkable() || polygons_.empty()) return std::nullopt;
  return Mesh().NearestPoint(point);
}

}  // namespace orvo::navigation
