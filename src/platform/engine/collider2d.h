#pragma once
// 2D colliders: a box, a circle and a polygon. While active and enabled a collider has its shape in
// the engine's physics world. It belongs to the body of the nearest active Rigidbody2D on its
// object or a parent; without one it is static. Its shape follows its object's transform: world
// position, z rotation and lossy scale (a circle takes the larger of its x and y scales).
//
// The fields are plain: the world picks up a change at its next step or query.
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace orvo::engine {

class Rigidbody2D;

// An axis-aligned rectangle.
struct Bounds2D {
  Vector2 center;
  Vector2 size;
  Vector2 min() const { return center - size * 0.5f; }
  Vector2 max() const { return center + size * 0.5f; }
};

// A shape in some frame: a circle, or a simple polygon (either winding, convex or not).
struct ColliderShape {
  bool isCircle = false;
  Vector2 center;  // circles
  float radius = 0;
  std::vector<Vector2> points;  // polygons
};

// The map from an object's local plane to the world plane: origin plus two axis columns (rotation
// and scale of the object and every parent, as the transform composes them).
struct Affine2 {
  Vector2 origin;
  Vector2 xAxis{1, 0};
  Vector2 yAxis{0, 1};
  Vector2 Apply(Vector2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
  static Affine2 Of(const Transform& transform);
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger = false;
  Vector2 offset;

  // The shape in world space, as the object's transform stands now.
  ColliderShape WorldShape() const;
  // The world-space box around the shape, as the transform stands now (also while disabled).
  Bounds2D bounds() const;
  // The active Rigidbody2D whose body this collider joins: the nearest one on its object or a
  // parent; null for a static collider.
  Rigidbody2D* attachedRigidbody() const;

 protected:
  explicit Collider2D(GameObject& owner) : Component(owner) {}
  // The shape in the object's own plane, `offset` included.
  virtual ColliderShape LocalShape() const = 0;

  void OnEnable() final;
  void OnDisable() final;
  bool WantsUpdate() const override { return false; }

 private:
  bool inWorld_ = false;
};

class BoxCollider2D final : public Collider2D {
 public:
  explicit BoxCollider2D(GameObject& owner) : Collider2D(owner) {}
  std::string_view TypeName() const override { return "BoxCollider2D"; }

  Vector2 size{1, 1};

 protected:
  ColliderShape LocalShape() const override;
};

class CircleCollider2D final : public Collider2D {
 public:
  explicit CircleCollider2D(GameObject& owner) : Collider2D(owner) {}
  std::string_view TypeName() const override { return "CircleCollider2D"; }

  float radius = 0.5f;

 protected:
  ColliderShape LocalShape() const override;
};

class PolygonCollider2D final : public Collider2D {
 public:
  explicit PolygonCollider2D(GameObject& owner) : Collider2D(owner) {}
  std::string_view TypeName() const override { return "PolygonCollider2D"; }

  // A simple polygon, in either winding; it need not be convex.
  std::vector<Vector2> points;

 protected:
  ColliderShape LocalShape() const override;
};

// Splits a simple polygon (either winding) into counter-clockwise convex pieces of at most
// `maxVertices` vertices. Repeated and collinear points are dropped first. A polygon that crosses
// itself yields the pieces found before the crossing stopped the split, and `complete` false.
std::vector<std::vector<Vector2>> ConvexPieces(std::vector<Vector2> polygon, std::size_t maxVertices,
                                               bool* complete = nullptr);

}  // namespace orvo::engine
