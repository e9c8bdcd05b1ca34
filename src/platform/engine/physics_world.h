#pragma once
// The engine's one 2D physics world (Box2D underneath), shared by every loaded scene. Colliders
// and bodies join it while they are active and enabled and leave it when disabled or destroyed,
// so a scene's bodies go when the scene unloads.
//
// A step, run by the engine once per fixed step (see engine.h):
//   1. bodies and colliders are brought up to date with their objects: new ones join, and the
//      colliders that something happened to since the last step (a shape setter, a move of their
//      object or a parent, a new layer, a body joining or leaving around them) find the body they
//      belong to and have their shapes rebuilt when shape, scale or trigger flag changed; layers
//      are refiltered; kinematic and static bodies (and any body whose transform game code moved)
//      are placed at their transform. A collider nothing happened to costs nothing. A shape or
//      pose that is not finite or lies beyond 1e9 units never reaches Box2D: the collider is left
//      out (the body not moved) with one error until it comes back within reach;
//   2. the forces and impulses bodies were given since the last step are applied;
//   3. Box2D steps once, by the step's time; a step of 0 s still finds contacts but moves
//      nothing;
//   4. bodies that moved (dynamic ones, and kinematic ones given a velocity) write their pose back
//      to their transforms;
//   5. contacts that began or ended are told to the active-and-enabled components of both
//      objects (exits first), on the main thread, after the step. A notification whose collider
//      was destroyed or left the world meanwhile is dropped.
//
// Colliders without a Rigidbody2D (static ones) sit, in world coordinates, on static Box2D bodies
// shared by up to 128 of them: Box2D walks every body at every step, so two thousand static
// colliders cost it about as much as sixteen, and taking a shape off a body looks through 128 at
// most.
// Moving such a collider rebuilds its shape there (which wakes what rested on it).
//
// Triggers and collisions: a contact is a trigger contact when either collider is a trigger.
// Triggers are found between any two colliders that do not belong to the same Rigidbody2D,
// whatever their body types (so kinematic areas see kinematic and static pieces); collisions need
// a dynamic body on one side, as Box2D makes them. Both respect the Layers collision matrix for
// the objects' layers.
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
class GameObject;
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

  // One step of `dt` seconds of game time; the engine steps by its fixed step.
  void Step(float dt);

  // The colliders whose shape holds the point, among those of objects on the layers of
  // `layerMask` (bit i for layer i), in no particular order. Brings the world up to date first.
  std::vector<Collider2D*> OverlapPoint(Vector2 point, std::uint32_t layerMask = kAllLayers);

  // Box2D bodies: one per Rigidbody2D in the world, and one per 128 static colliders or fewer.
  std::size_t bodyCount() const;
  std::size_t colliderCount() const { return colliderCount_; }
  // Moves on whenever a body joins or leaves the world or an object changes parents: what a
  // collider keeps of the body it belongs to is good while this stays.
  std::uint64_t bodyEpoch() const { return bodyEpoch_; }

  struct ColliderEntry;

 private:
  friend class Collider2D;
  friend class GameObject;
  friend class Rigidbody2D;
  friend class Transform;
  class ContactListener;
  class ContactFilter;

  // A static body that static colliders share.
  struct SharedStaticBody {
    b2Body* body = nullptr;
    std::size_t colliders = 0;
  };
  static constexpr std::size_t kCollidersPerStaticBody = 128;
  struct BodyEntry {
    Rigidbody2D* rigidbody;
    b2Body* body = nullptr;
    Pose2D placed;  // the transform's pose when the body was last placed or wrote back
    Pose2D sent;    // the body's pose then
    std::uint64_t placedChange = 0;  // the transform's change count then
    int appliedType = -1;
    float appliedMass = 0;
    bool massDirty = true;
    bool outOfReach = false;  // its transform's pose is one Box2D cannot take; reported once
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
  // What colliders, objects and transforms tell the world, so that it looks again at just the
  // colliders concerned.
  void ShapeChanged(Collider2D& collider);
  void ObjectMoved(const GameObject& object);
  void LayerChanged(const GameObject& object);
  void HierarchyChanged();

  void Queue(ColliderEntry& entry);
  void QueueSubtree(const GameObject& object);
  void Synchronize();
  // Hands the bodies' waiting forces to Box2D for this step.
  void Push();
  void PlaceBody(BodyEntry& entry);
  void SyncCollider(ColliderEntry& entry, std::vector<Exit>& exits);
  BodyEntry* BodyOf(const Collider2D& collider) const;
  void Attach(ColliderEntry& entry, BodyEntry* body);
  // Takes the collider's fixtures out of the world and forgets its contacts; returns the exits
  // owed for those that were told, for the caller to tell once its bookkeeping is done.
  std::vector<Exit> Detach(ColliderEntry& entry);
  SharedStaticBody& RoomyStaticBody();
  void BuildFixtures(ColliderEntry& entry);
  void DestroyFixtures(ColliderEntry& entry);
  void SetTrigger(ColliderEntry& entry, bool trigger);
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
  // Made as static colliders need room, each gone with its last collider.
  std::vector<std::unique_ptr<SharedStaticBody>> staticBodies_;
  SharedStaticBody* roomy_ = nullptr;  // where static colliders go while it has room
  // In the order they joined, so every run builds and steps the same world. A collider that
  // leaves leaves a hole, closed up at the next step, so leaving costs no shift of the rest.
  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  std::vector<std::unique_ptr<ColliderEntry>> colliders_;
  std::size_t colliderCount_ = 0;
  // The colliders to look at in the next step, and the ones looked at now; both keep their
  // capacity from step to step.
  std::vector<ColliderEntry*> queued_;
  std::vector<ColliderEntry*> syncing_;
  std::vector<ColliderEntry*> triggers_;  // the colliders whose fixtures are built as triggers
  std::vector<b2Fixture*> found_;         // what the last fixture query found
  std::map<PairKey, Pair> pairs_;
  std::uint32_t matrix_[Layers::kCount] = {};  // the collision matrix the fixtures were filtered with
  std::uint64_t bodyEpoch_ = 1;
  bool muted_ = false;  // contact ends from a destructor are nobody's news
};

}  // namespace orvo::engine
