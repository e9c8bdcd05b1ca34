#pragma once
// 2D colliders: a box, a circle and a polygon. While active and enabled a collider has its shape in
// the engine's physics world. It belongs to the body of the nearest active Rigidbody2D on its
// object or a parent; without one it is static. Its shape follows its object's transform: world
// position, z rotation and lossy scale (a circle takes the larger of its x and y scales).
//
// The world takes a collider up again only when something about it changed: a setter here, its
// object's or a parent's transform, its layer, or the bodies around it. A setter given the value
// already set changes nothing.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/physics_world.h"

namespace orvo::engine {

class Rigidbody2D;

// An axis-aligned rectangle.
struct Bounds2D {
  Vector2 center;
  Vector2 size;
  Vector2 min() const { return center - size * 0.5f; }
  Vector2 max() const { return center + size * 0.5f; }
};

// A shape in some frame: a circle, or a simple polygon (either winding, convex or not). Filled in
// place, so a buffer kept from one frame to the next holds its points without allocating again.
struct ColliderShape {
  bool isCircle = false;
  Vector2 center;  // circles
  float radius = 0;
  std::vector<Vector2> points;  // polygons
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // The surface it meets others with, read when it joins the physics world: friction, and how
  // much of the speed along the contact normal a bounce keeps (0: none, 1: all).
  float friction = 0.4f;
  float bounciness = 0;
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);

  // The shape in world space, as the object's transform stands now.
  ColliderShape WorldShape() const;
  void WorldShape(ColliderShape& out) const;
  // The world-space box around the shape, as the transform stands now (also while disabled).
  Bounds2D bounds() const;
  // The active Rigidbody2D whose body this collider joins: the nearest one on its object or a
  // parent; null for a static collider. Kept until a body joins or leaves the world or an object
  // changes parents.
  Rigidbody2D* attachedRigidbody() const;

 protected:
  explicit Collider2D(GameObject& owner) : Component(owner) {}
  // The shape in the object's own plane, `offset` included.
  virtual void LocalShape(ColliderShape& out) const = 0;
  // For the setters of the shape's fields: the world takes the new shape at its next step.
  void ShapeChanged();

  void OnEnable() final;
  void OnDisable() final;
  bool WantsUpdate() const override { return false; }

 private:
  friend class PhysicsWorld;

  bool isTrigger_ = false;
  Vector2 offset_;
  PhysicsWorld::ColliderEntry* entry_ = nullptr;  // set while the collider is in the world
  mutable Rigidbody2D* body_ = nullptr;
  mutable std::uint64_t bodyEpoch_ = 0;  // the world's body epoch body_ was found in; 0: never
};

class BoxCollider2D final : public Collider2D {
 public:
  explicit BoxCollider2D(GameObject& owner) : Collider2D(owner) {}
  std::string_view TypeName() const override { return "BoxCollider2D"; }

  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

 protected:
  void LocalShape(ColliderShape& out) const override;

 private:
  Vector2 size_{1, 1};
};

class CircleCollider2D final : public Collider2D {
 public:
  explicit CircleCollider2D(GameObject& owner) : Collider2D(owner) {}
  std::string_view TypeName() const override { return "CircleCollider2D"; }

  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void LocalShape(ColliderShape& out) const override;

 private:
  float radius_ = 0.5f;
};

class PolygonCollider2D final : public Collider2D {
 public:
  explicit PolygonCollider2D(GameObject& owner) : Collider2D(owner) {}
  std::string_view TypeName() const override { return "PolygonCollider2D"; }

  // A simple polygon, in either winding; it need not be convex.
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);

 protected:
  void LocalShape(ColliderShape& out) const override;

 private:
  std::vector<Vector2> points_;
};

// Splits a simple polygon (either winding) into counter-clockwise convex pieces of at most
// `maxVertices` vertices. Repeated and collinear points are dropped first. A polygon that crosses
// itself yields the pieces found before the crossing stopped the split, and `complete` false.
std::vector<std::vector<Vector2>> ConvexPieces(std::vector<Vector2> polygon, std::size_t maxVertices,
                                               bool* complete = nullptr);

}  // namespace orvo::engine
