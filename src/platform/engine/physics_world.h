#pragma once
// The engine's one 2D physics world (Box2D underneath), shared by every loaded scene. Colliders
// and bodies join it while they are active and enabled and leave it when disabled or destroyed,
// so a scene's bodies go when the scene unloads.
//
// A step, run by the engine as the first hook of the Physics frame phase:
//   1. bodies and colliders are brought up to date with their objects: new ones join, a collider
//      finds the body it belongs to, shapes are rebuilt when their fields, scale or trigger flag
//      changed, layers are refiltered, kinematic and static bodies (and any body whose transform
//      game code moved) are placed at their transform. A shape or pose that is not finite or lies
//      beyond 1e9 units never reaches Box2D: the collider is left out (the body not moved) with
//      one error until it comes back within reach;
//   2. Box2D steps, in steps of at most 1/60 s (eight at most); a frame of scaled time 0 still
//      finds contacts but moves nothing;
//   3. bodies that moved (dynamic ones, and kinematic ones given a velocity) write their pose back
//      to their transforms;
//   4. contacts that began or ended are told to the active-and-enabled components of both
//      objects (exits first), on the main thread, after the step. A notification whose collider
//      was destroyed or left the world meanwhile is dropped.
//
// Triggers and collisions: a contact is a trigger contact when either collider is a trigger.
// Triggers are found between any two colliders on different bodies, whatever their body types
// (so kinematic areas see kinematic and static pieces); collisions need a dynamic body on one
// side, as Box2D makes them. Both respect the Layers collision matrix for the objects' layers.
//
// A collider that leaves the world (disabled, destroyed, its object deactivated or its scene
// unloaded) ends its contacts at once: each exit is told right then, while both colliders still
// exist, to whichever side is still active; an object being destroyed hears nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/layers.h"
#include "platform/engine/math.h"

class b2Body;
class b2Fixture;
class b2World;

namespace orvo::engine {

class Collider2D;
class Component;
class Rigidbody2D;
class Transform;

// Where a body stands in the plane.
struct Pose2D {
  Vector2 position;
  float angle = 0;  // radians, counter-clockwise
  friend bool operator==(const Pose2D&, const Pose2D&) = default;
  // The world position and z rotation of a transform.
  static Pose2D Of(const Transform& transform);
};

class PhysicsWorld {
 public:
  static constexpr std::uint32_t kAllLayers = ~std::uint32_t{0};

  explicit PhysicsWorld(const Layers& layers);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector2 gravity() const { return gravity_; }
  void SetGravity(Vector2 gravity);

  // One step of `dt` seconds (the frame's scaled time).
  void Step(float dt);

  // The colliders whose shape holds the point, among those of objects on the layers of
  // `layerMask` (bit i for layer i), in no particular order. Brings the world up to date first.
  std::vector<Collider2D*> OverlapPoint(Vector2 point, std::uint32_t layerMask = kAllLayers);

  // Box2D bodies: one per Rigidbody2D in the world and one per static collider.
  std::size_t bodyCount() const;
  std::size_t colliderCount() const { return colliders_.size(); }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  class ContactListener;
  class ContactFilter;

  struct BodyEntry {
    Rigidbody2D* rigidbody;
    b2Body* body = nullptr;
    Pose2D placed;  // the transform's pose when the body was last placed or wrote back
    Pose2D sent;    // the body's pose then
    int appliedType = -1;
    float appliedMass = 0;
    bool massDirty = true;
    bool outOfReach = false;  // its transform's pose is one Box2D cannot take; reported once
  };
  struct ColliderEntry {
    Collider2D* collider;
    Handle<Collider2D> handle;
    bool attached = false;
    BodyEntry* body = nullptr;  // the rigidbody it joined; null with a static body of its own
    b2Body* ownBody = nullptr;
    Pose2D ownPlaced;
    int layer = 0;
    // The shape the fixtures were built from, in body space.
    bool built = false;
    bool builtTrigger = false;
    bool builtCircle = false;
    std::vector<Vector2> builtPoints;  // a circle's centre and (radius, 0)
    std::vector<b2Fixture*> fixtures;
    bool outOfReach = false;  // its shape or pose is one Box2D cannot take; reported once
  };
  // A pair of colliders and the kind of contact between them, the lower id first.
  struct PairKey {
    ObjectId a, b;
    bool trigger;
    friend bool operator<(const PairKey& l, const PairKey& r) {
      return std::tie(l.a.index, l.a.generation, l.b.index, l.b.generation, l.trigger) <
             std::tie(r.a.index, r.a.generation, r.b.index, r.b.generation, r.trigger);
    }
  };
  struct Pair {
    Handle<Collider2D> a, b;
    int touching = 0;          // collisions: touching fixture contacts
    bool overlapping = false;  // triggers: found by the last overlap pass
    bool told = false;         // the last notification told was an enter
    bool now(bool trigger) const { return trigger ? overlapping : touching > 0; }
  };
  struct Exit {
    Handle<Collider2D> a, b;
    bool trigger;
  };

  // Called by colliders and bodies as they become active and enabled and stop being so.
  // `notify` is false on the way out of a destructor that had no life-cycle calls.
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider, bool notify);
  void Add(Rigidbody2D& rigidbody);
  void Remove(Rigidbody2D& rigidbody, bool notify);

  void Synchronize();
  void PlaceBody(BodyEntry& entry);
  void SyncCollider(ColliderEntry& entry, bool refilter, std::vector<Exit>& exits);
  BodyEntry* BodyOf(const Collider2D& collider) const;
  void Attach(ColliderEntry& entry, BodyEntry* body);
  // Takes the collider's fixtures (and its own body) out of the world and forgets its contacts;
  // returns the exits owed for those that were told, for the caller to tell once its bookkeeping
  // is done.
  std::vector<Exit> Detach(ColliderEntry& entry);
  void BuildFixtures(ColliderEntry& entry, bool circle, std::vector<Vector2> points);
  void DestroyFixtures(ColliderEntry& entry);
  void ApplyMass(BodyEntry& entry);
  void WriteBack();
  void FindTriggers();
  void Dispatch();
  void Tell(const Exit& exit);
  void Notify(const Handle<Collider2D>& self, const Handle<Collider2D>& other, bool trigger, bool enter);
  static void Deliver(Component& component, Collider2D& other, bool trigger, bool enter);

  static ColliderEntry& EntryOf(const b2Fixture& fixture);
  bool Meet(const ColliderEntry& a, const ColliderEntry& b) const;
  static PairKey KeyOf(const Collider2D& a, const Collider2D& b, bool trigger);
  Pair& PairFor(const ColliderEntry& a, const ColliderEntry& b, bool trigger);
  void ContactBegan(const b2Fixture& a, const b2Fixture& b);
  void ContactEnded(const b2Fixture& a, const b2Fixture& b);

  const Layers& layers_;
  Vector2 gravity_{0, -9.81f};
  std::unique_ptr<ContactListener> listener_;
  std::unique_ptr<ContactFilter> filter_;
  std::unique_ptr<b2World> world_;
  // In the order they joined, so every run builds and steps the same world.
  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  std::vector<std::unique_ptr<ColliderEntry>> colliders_;
  std::map<PairKey, Pair> pairs_;
  std::uint32_t matrix_[Layers::kCount] = {};  // the collision matrix the fixtures were filtered with
  bool muted_ = false;                          // contact ends from a destructor are nobody's news
};

}  // namespace orvo::engine
