/*
 * Turns each collider's fields into a world-space shape, keeps the physics world told of changes,
 * and splits polygons into convex pieces. Setters store a new value and call ShapeChanged, which
 * reaches the world only while the collider has an entry there. WorldShape asks the subclass for
 * its local shape and then applies the object's transform, and bounds builds on that. ConvexPieces
 * works apart from any collider: it simplifies the outline, makes it counter-clockwise, cuts it
 * into triangles and joins those back into larger pieces.
 */
#include "platform/engine/collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/rigidbody2d.h"
#include "platform/engine/transform.h"

namespace orvo::engine {

Collider2D::~Collider2D() {
  // Only when the object went without its life-cycle calls (OnDisable takes it out otherwise).
  if (entry_) engine().physics().Remove(*this, false);
}

void Collider2D::OnEnable() { engine().physics().Add(*this); }

void Collider2D::OnDisable() { engine().physics().Remove(*this, true); }

void Collider2D::ShapeChanged() {
  // Without an entry there is nothing in the world to refresh, so the setter's stored value is all
  // that changes.
  if (entry_) engine().physics().ShapeChanged(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::WorldShape(ColliderShape& out) const {
  // The local shape is written into the caller's buffer and then converted there, so no second
  // buffer is needed.
  LocalShape(out);
  const Transform::Plane& toWorld = transform().worldPlane();
  if (out.isCircle) {
    out.center = toWorld.Apply(out.center);
    // A circle stays a circle under uneven scale: radius 0.5 with axes of length 2 and 3 becomes
    // 1.5.
    out.radius *= std::max(toWorld.xAxis.Magnitude(), toWorld.yAxis.Magnitude());
  } else {
    for (Vector2& p : out.points) p = toWorld.Apply(p);
  }
}

ColliderShape Collider2D::WorldShape() const {
  ColliderShape shape;
  WorldShape(shape);
  return shape;
}

Bounds2D Collider2D::bounds() const {
  const ColliderShape shape = WorldShape();
  if (shape.isCircle) return {shape.center, {2 * shape.radius, 2 * shape.radius}};
  // A polygon without points gets a zero-sized box at the object's position, since front() on an
  // empty vector is undefined.
  if (shape.points.empty()) return {transform().position().xy(), {0, 0}};
  Vector2 lo = shape.points.front();
  Vector2 hi = lo;
  for (const Vector2& p : shape.points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Corners (0, 0) and (4, 2) give center (2, 1) and size (4, 2).
  return {(lo + hi) * 0.5f, hi - lo};
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  const std::uint64_t epoch = engine().physics().bodyEpoch();
  // A cached null is an answer too: a static collider does not walk its parents again until the
  // epoch moves on.
  if (bodyEpoch_ == epoch) return body_;
  body_ = nullptr;
  // The break leaves only the component loop; the test of body_ here ends the walk, so the nearest
  // body wins.
  for (const GameObject* o = &gameObject(); o && !body_; o = o->parent())
    for (const auto& component : o->components())
      if (auto* body = dynamic_cast<Rigidbody2D*>(component.get()); body && body->isActiveAndEnabled()) {
        body_ = body;
        break;
      }
  bodyEpoch_ = epoch;
  return body_;
}

void BoxCollider2D::SetSize(Vector2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::LocalShape(ColliderShape& out) const {
  // Half the size, so the default 1 x 1 box reaches 0.5 to each side of the offset. With a
  // positive size the corners run counter-clockwise from the lower left.
  const Vector2 h = size_ * 0.5f;
  const Vector2 o = offset();
  out.isCircle = false;
  out.points.resize(4);
  out.points[0] = o + Vector2{-h.x, -h.y};
  out.points[1] = o + Vector2{h.x, -h.y};
  out.points[2] = o + Vector2{h.x, h.y};
  out.points[3] = o + Vector2{-h.x, h.y};
}

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::LocalShape(ColliderShape& out) const {
  out.isCircle = true;
  out.center = offset();
  out.radius = radius_;
  // A reused buffer may still hold a polygon's points.
  out.points.clear();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  if (points == points_) return;
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::LocalShape(ColliderShape& out) const {
  const Vector2 o = offset();
  out.isCircle = false;
  out.points.resize(points_.size());
  for (std::size_t i = 0; i < points_.size(); ++i) out.points[i] = o + points_[i];
}

// --- convex pieces ---

namespace {
using Polygon = std::vector<Vector2>;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
// Positive when a → b → c turns left.
float Turn(Vector2 a, Vector2 b, Vector2 c) { return Cross(b - a, c - b); }

// Shoelace sum, positive for counter-clockwise: the unit square from (0, 0) through (1, 0) gives
// 1, and the same points reversed give -1. Doubles limit the rounding when large products nearly
// cancel.
double SignedArea(const Polygon& p) {
  double area = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vector2 a = p[i];
    const Vector2 b = p[(i + 1) % p.size()];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return area / 2;
}

// Scale-aware tolerance for "on the line": a turn this small is a straight run. It follows the
// polygon's own size, not its distance from the origin, or a small shape far out (a close-up
// laid beside the room) would be all straight runs.
float Flatness(const Polygon& p) {
  if (p.empty()) return 1e-12f;
  Vector2 low = p.front(), high = p.front();
  for (const Vector2& v : p) {
    low = {std::min(low.x, v.x), std::min(low.y, v.y)};
    high = {std::max(high.x, v.x), std::max(high.y, v.y)};
  }
  const float extent = std::max(high.x - low.x, high.y - low.y);
  // An extent of 10 gives 1e-4. Below an extent of 0.001 the floor holds the result at 1e-12, so
  // it never reaches zero.
  return 1e-6f * std::max(extent * extent, 1e-6f);
}

// Drops repeated points and points on a straight run, until none is left.
void Simplify(Polygon& p, float flat) {
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      const Vector2 prev = p[(i + p.size() - 1) % p.size()];
      const Vector2 next = p[(i + 1) % p.size()];
      const Vector2 d = p[i] - prev;
      // The tolerance is an area, so it is compared with a squared distance: at 1e-4, points
      // within 0.01 of each other count as repeated.
      if (d.x * d.x + d.y * d.y <= flat || std::fabs(Turn(prev, p[i], next)) <= flat) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        // Removing a point gives its neighbours new turns, so the scan starts over.
        break;
      }
    }
  }
  // Fewer than three points enclose no area; the cleared polygon makes ConvexPieces return no
  // pieces.
  if (p.size() < 3) p.clear();
}

// A straight corner fails as well as a right turn, so Join cannot produce a piece with a collinear
// point.
bool IsConvex(const Polygon& p, float flat) {
  for (std::size_t i = 0; i < p.size(); ++i)
    if (Turn(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= flat) return false;
  return true;
}

// Inside or on the edges of the counter-clockwise triangle a, b, c.
bool InTriangle(Vector2 v, Vector2 a, Vector2 b, Vector2 c) {
  return Turn(a, b, v) >= 0 && Turn(b, c, v) >= 0 && Turn(c, a, v) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<Polygon> Triangulate(Polygon p, float flat, bool& complete) {
  std::vector<Polygon> triangles;
  while (p.size() > 3) {
    bool clipped = false;
    for (std::size_t i = 0; i < p.size() && !clipped; ++i) {
      const std::size_t ia = (i + p.size() - 1) % p.size();
      const std::size_t ic = (i + 1) % p.size();
      const Vector2 a = p[ia], b = p[i], c = p[ic];
      // Only a corner that clearly turns left can be an ear.
      if (Turn(a, b, c) <= flat) continue;
      bool ear = true;
      for (std::size_t j = 0; j < p.size() && ear; ++j) {
        // Points equal to a corner are skipped by value as well as by index, because InTriangle
        // counts the corners as inside and would reject the ear.
        if (j == ia || j == i || j == ic || p[j] == a || p[j] == b || p[j] == c) continue;
        ear = !InTriangle(p[j], a, b, c);
      }
      if (!ear) continue;
      triangles.push_back({a, b, c});
      // Cutting off the tip makes a and c neighbours. Each round removes one vertex, so a full
      // split of n vertices takes n - 3 rounds plus the last triangle.
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) {
      complete = false;
      return triangles;
    }
  }
  if (p.size() == 3) {
    const float turn = Turn(p[0], p[1], p[2]);
    // A last triangle that is nearly flat is dropped without marking the split incomplete.
    if (turn > flat) {
      triangles.push_back(p);
    } else if (turn < -flat) {
      complete = false;  // only a crossing leaves a last corner turning the wrong way
    }
  }
  return triangles;
}

// Joins two counter-clockwise pieces along an edge they share (a[i] → a[i+1] is b's edge
// reversed); empty when they share none or the union is not convex.
Polygon Join(const Polygon& a, const Polygon& b, std::size_t maxVertices, float flat) {
  // The two ends of the shared edge belong to both pieces, so two triangles join into 3 + 3 - 2 =
  // 4 vertices.
  if (a.size() + b.size() - 2 > maxVertices) return {};
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Vector2 from = a[i];
    const Vector2 to = a[(i + 1) % a.size()];
    for (std::size_t j = 0; j < b.size(); ++j) {
      // Exact comparison works because the triangles carry unaltered copies of the polygon's
      // points.
      if (b[j] != to || b[(j + 1) % b.size()] != from) continue;
      Polygon joined;
      // Starts at the edge's end and goes once round a to its start; b then adds its vertices
      // other than those two, which closes the outline.
      for (std::size_t k = 0; k < a.size(); ++k) joined.push_back(a[(i + 1 + k) % a.size()]);
      for (std::size_t k = 2; k < b.size(); ++k) joined.push_back(b[(j + k) % b.size()]);
      return IsConvex(joined, flat) ? joined : Polygon{};
    }
  }
  return {};
}
}  // namespace

std::vector<std::vector<Vector2>> ConvexPieces(std::vector<Vector2> polygon, std::size_t maxVertices, bool* complete) {
  if (complete) *complete = true;
  const float flat = Flatness(polygon);
  Simplify(polygon, flat);
  // Nothing is left to split, and `complete` stays true.
  if (polygon.empty()) return {};
  // The turn tests that follow take a left turn as convex, so a clockwise outline has to be
  // reversed first.
  if (SignedArea(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
  if (polygon.size() <= maxVertices && IsConvex(polygon, flat)) return {polygon};

  bool whole = true;
  std::vector<Polygon> pieces = Triangulate(std::move(polygon), flat, whole);
  if (complete) *complete = whole;
  // Fewer, larger pieces make fewer contacts: join neighbours while the union stays convex.
  for (bool joined = true; joined;) {
    // Each join removes one piece, so the loop ends. The search restarts because the larger piece
    // may now fit others and the erase has shifted the indices after j.
    joined = false;
    for (std::size_t i = 0; i < pieces.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < pieces.size() && !joined; ++j) {
        Polygon both = Join(pieces[i], pieces[j], maxVertices, flat);
        if (both.empty()) continue;
        pieces[i] = std::move(both);
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
  }
  return pieces;
}

}  // namespace orvo::engine
