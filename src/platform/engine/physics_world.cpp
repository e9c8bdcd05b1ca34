/*
 * Mirrors rigidbodies and colliders into a Box2D world and reports what touches what to the
 * components. Collider changes are queued, and Synchronize places the bodies, rebuilds the
 * fixtures that changed and sets the masses. Step then pushes forces, runs Box2D, writes the poses
 * back, searches for trigger overlaps and dispatches enters and exits. Contact callbacks and the
 * trigger search both record into pairs_, and handlers run only once Box2D has finished stepping.
 * Taking a collider or body out tells the exits it causes at once, unless the caller asks for
 * silence.
 */
#include "platform/engine/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "platform/engine/collider2d.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rigidbody2d.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"

namespace orvo::engine {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Shapes of children of moving bodies are recomputed each step; float noise below this (world
// units) is no change, so their fixtures are not rebuilt every step.
constexpr float kShapeTolerance = 1e-4f;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

// The result indexes matrix_ and is used as a shift, so a layer outside the range counts as 0.
int LayerOf(const GameObject& object) {
  const int layer = object.layer();
  return layer >= 0 && layer < Layers::kCount ? layer : 0;
}

Pose2D PoseOf(const b2Body& body) { return {{body.GetPosition().x, body.GetPosition().y}, body.GetAngle()}; }

// Teleported bodies wake what they touch, or a sleeping body would rest on a floor that left.
void WakeAround(b2Body& body) {
  body.SetAwake(true);
  for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
}

// Box2D computes areas and inertias in float, up to the fourth power of a coordinate: beyond this
// reach (and for anything not finite) they overflow and its assertions end the program.
constexpr float kReach = 1e9f;
constexpr const char* kBeyondReach = "is not finite or lies more than 1e9 units from the origin";

// Comparisons with NaN are false, so this refuses NaN along with infinities and large values.
bool InReach(float v) { return std::fabs(v) <= kReach; }
bool InReach(Vector2 v) { return InReach(v.x) && InReach(v.y); }
bool InReach(const Pose2D& pose) { return InReach(pose.position) && std::isfinite(pose.angle); }
bool InReach(const ColliderShape& shape) {
  if (shape.isCircle) return InReach(shape.center) && InReach(shape.radius);
  return std::all_of(shape.points.begin(), shape.points.end(), [](Vector2 p) { return InReach(p); });
}
Pose2D Reachable(const Pose2D& pose) { return InReach(pose) ? pose : Pose2D{}; }

bool Near(Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) <= kShapeTolerance && std::fabs(a.y - b.y) <= kShapeTolerance; }

// Box2D quietly swaps a degenerate polygon for a unit box; such a piece is left out instead.
bool UsablePiece(const std::vector<Vector2>& piece) {
  if (piece.size() < 3 || piece.size() > b2_maxPolygonVertices) return false;
  float area = 0;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const Vector2 a = piece[i];
    const Vector2 b = piece[(i + 1) % piece.size()];
    // The cross products add up to twice the signed area: a unit square listed counter-clockwise
    // sums to 2. A clockwise piece comes out negative and fails the test at the end.
    area += a.x * b.y - b.x * a.y;
    for (std::size_t j = i + 1; j < piece.size(); ++j) {
      const Vector2 d = piece[j] - a;
      // Box2D merges corners that lie very close together, which could leave fewer than three.
      if (d.x * d.x + d.y * d.y <= b2_linearSlop * b2_linearSlop) return false;
    }
  }
  return area / 2 > b2_linearSlop * b2_linearSlop;
}

// Collects into a buffer the caller keeps, so a query allocates nothing once it has grown.
class FixtureQuery final : public b2QueryCallback {
 public:
  // The results live in the caller's buffer, so they last until the next query that uses it.
  explicit FixtureQuery(std::vector<b2Fixture*>& found) : found(found) { found.clear(); }
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
  std::vector<b2Fixture*>& found;
};
}  // namespace

Pose2D Pose2D::Of(const Transform& transform) {
  // The angle is where the object's X axis points once flattened onto the plane: a quarter turn
  // about Z sends it to (0, 1), and atan2 gives pi / 2.
  const Vector3 x = transform.rotation().Rotate({1, 0, 0});
  return {transform.position().xy(), std::atan2(x.y, x.x)};
}

// Box2D calls these inside its step and also while a touching fixture is destroyed, so they only
// keep count; components hear of it later.
class PhysicsWorld::ContactListener final : public b2ContactListener {
 public:
  explicit ContactListener(PhysicsWorld& world) : world_(world) {}
  void BeginContact(b2Contact* contact) override { world_.ContactBegan(*contact->GetFixtureA(), *contact->GetFixtureB()); }
  void EndContact(b2Contact* contact) override { world_.ContactEnded(*contact->GetFixtureA(), *contact->GetFixtureB()); }

 private:
  PhysicsWorld& world_;
};

class PhysicsWorld::ContactFilter final : public b2ContactFilter {
 public:
  explicit ContactFilter(PhysicsWorld& world) : world_(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    // Triggers are found by the overlap pass after the step, for every kind of body.
    if (a->IsSensor() || b->IsSensor()) return false;
    return world_.Meet(EntryOf(*a), EntryOf(*b));
  }

 private:
  PhysicsWorld& world_;
};

// The world's record of one collider. Fixtures carry its address, so it must stay at one place in
// memory while they exist. While attached, exactly one of body and shared is set.
struct PhysicsWorld::ColliderEntry {
  Collider2D* collider;
  Handle<Collider2D> handle;
  std::size_t index = 0;  // its place in colliders_
  bool attached = false;
  bool queued = false;
  BodyEntry* body = nullptr;          // the rigidbody it joined
  SharedStaticBody* shared = nullptr;  // or the static body it sits on
  int layer = 0;
  // The shape the fixtures were built from, in the frame of the body (world space on a static
  // body): a polygon's points, or a circle's centre and (radius, 0).
  bool built = false;
  bool builtTrigger = false;
  bool builtCircle = false;
  std::vector<Vector2> builtPoints;
  std::vector<b2Fixture*> fixtures;
  // Kept from step to step so that taking the shape again allocates nothing.
  ColliderShape world;
  std::vector<Vector2> framePoints;
  bool outOfReach = false;  // its shape or pose is one Box2D cannot take; reported once
};

PhysicsWorld::PhysicsWorld(const Layers& layers)
    : layers_(layers),
      listener_(std::make_unique<ContactListener>(*this)),
      filter_(std::make_unique<ContactFilter>(*this)),
      world_(std::make_unique<b2World>(ToB2(gravity_))) {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  // Starts as a copy of the current masks, so the first Synchronize refilters only if they have
  // changed since.
  for (int i = 0; i < Layers::kCount; ++i) matrix_[i] = layers_.CollisionMask(i);
}

PhysicsWorld::~PhysicsWorld() {
  muted_ = true;
  // Rigidbodies and colliders may outlive the world, so their pointers into it are cleared before
  // it goes.
  for (auto& entry : bodies_) entry->rigidbody->body_ = nullptr;
  for (auto& entry : colliders_)
    if (entry) entry->collider->entry_ = nullptr;
  world_.reset();
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
  gravity_ = gravity;
  world_->SetGravity(ToB2(gravity));
  // Box2D does not apply gravity to sleeping bodies, so they would ignore the change until
  // something touched them.
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

std::size_t PhysicsWorld::bodyCount() const { return static_cast<std::size_t>(world_->GetBodyCount()); }

PhysicsWorld::ColliderEntry& PhysicsWorld::EntryOf(const b2Fixture& fixture) {
  return *reinterpret_cast<ColliderEntry*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

// Reads the copy in matrix_ and not layers_, so the answer stays the same throughout a step;
// Synchronize takes over changes.
bool PhysicsWorld::Meet(const ColliderEntry& a, const ColliderEntry& b) const {
  return (matrix_[a.layer] >> b.layer & 1u) != 0;
}

// The smaller id comes first, so both orders of two colliders give one key: ids with indices 7 and
// 3 make the pair 3, 7 either way. The trigger flag keeps overlaps and contacts of the same two
// colliders apart.
PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider2D& a, const Collider2D& b, bool trigger) {
  const ObjectId x = a.id();
  const ObjectId y = b.id();
  const bool xFirst = std::tie(x.index, x.generation) < std::tie(y.index, y.generation);
  return xFirst ? PairKey{x, y, trigger} : PairKey{y, x, trigger};
}

PhysicsWorld::Pair& PhysicsWorld::PairFor(const ColliderEntry& a, const ColliderEntry& b, bool trigger) {
  const PairKey key = KeyOf(*a.collider, *b.collider, trigger);
  auto [it, fresh] = pairs_.try_emplace(key);
  if (fresh) {
    // The handles follow the order of the key. They are handles because a collider may be gone by
    // the time its pair is told.
    const bool aFirst = a.collider->id() == key.a;
    it->second.a = aFirst ? a.handle : b.handle;
    it->second.b = aFirst ? b.handle : a.handle;
  }
  return it->second;
}

// --- joining and leaving ---

void PhysicsWorld::Add(Collider2D& collider) {
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = &collider;
  entry->handle = MakeHandle(collider);
  entry->index = colliders_.size();
  collider.entry_ = entry.get();
  collider.gameObject().worldColliders_.push_back(&collider);
  // No fixture is made here; the next Synchronize finds the body and builds the shape.
  Queue(*entry);
  colliders_.push_back(std::move(entry));
  ++colliderCount_;
}

void PhysicsWorld::Remove(Collider2D& collider, bool notify) {
  ColliderEntry* entry = collider.entry_;
  if (!entry) return;
  // The old value is part of the new one, so a mute set further out stays in force.
  const bool wasMuted = std::exchange(muted_, muted_ || !notify);
  const std::vector<Exit> exits = Detach(*entry);
  muted_ = wasMuted;
  // queued_ holds plain pointers, and this one would dangle after the reset below.
  if (entry->queued) std::erase(queued_, entry);
  std::erase(collider.gameObject().worldColliders_, &collider);
  collider.entry_ = nullptr;
  // Leaves a hole instead of shifting the rest, so the indices of the other entries stay right
  // until Synchronize closes it.
  colliders_[entry->index].reset();
  --colliderCount_;
  // Told last, when the collider is out of the lists, so a handler may itself add or remove
  // colliders.
  if (notify)
    for (const Exit& exit : exits) Tell(exit);
}

void PhysicsWorld::Add(Rigidbody2D& rigidbody) {
  // Box2D creates no body while its world is locked, so the caller gets an exception instead of a
  // null body.
  if (world_->IsLocked()) throw std::logic_error("A body cannot join the physics world during its step");
  auto entry = std::make_unique<BodyEntry>();
  entry->rigidbody = &rigidbody;
  // A pose out of reach starts at the origin; the first step reports it.
  const Pose2D wanted = Pose2D::Of(rigidbody.transform());
  const Pose2D pose = Reachable(wanted);
  b2BodyDef def;
  def.type = ToB2(rigidbody.bodyType);
  def.position = ToB2(pose.position);
  def.angle = pose.angle;
  def.gravityScale = rigidbody.gravityScale;
  def.linearDamping = rigidbody.drag;
  def.fixedRotation = rigidbody.freezeRotation;
  def.bullet = rigidbody.bodyType == RigidbodyType2D::Dynamic && rigidbody.continuous;
  entry->body = world_->CreateBody(&def);
  entry->placed = pose;
  // Unplaced, the first step must look at it again to report it.
  entry->placedChange = InReach(wanted) ? rigidbody.transform().changeCount() : ~std::uint64_t{0};
  // placed is the pose as read from the transform, sent the pose as Box2D holds it. Keeping both
  // stops rounding between the two from looking like a move.
  entry->sent = PoseOf(*entry->body);
  entry->appliedType = static_cast<int>(rigidbody.bodyType);
  rigidbody.body_ = entry->body;
  bodies_.push_back(std::move(entry));
  ++bodyEpoch_;
  // The colliders on and below it may belong to it now.
  QueueSubtree(rigidbody.gameObject());
}

void PhysicsWorld::Remove(Rigidbody2D& rigidbody, bool notify) {
  const auto it = std::find_if(bodies_.begin(), bodies_.end(),
                               [&](const auto& entry) { return entry->rigidbody == &rigidbody; });
  if (it == bodies_.end()) return;
  ++bodyEpoch_;
  // Its colliders leave with it and find their new body at the next step.
  const bool wasMuted = std::exchange(muted_, muted_ || !notify);
  std::vector<Exit> exits;
  for (auto& collider : colliders_)
    if (collider && collider->attached && collider->body == it->get()) {
      // Fixtures must go before the body: DestroyBody frees those it still has, and the collider
      // entries would keep dead pointers to them.
      for (Exit& exit : Detach(*collider)) exits.push_back(std::move(exit));
      Queue(*collider);
    }
  world_->DestroyBody((*it)->body);
  muted_ = wasMuted;
  rigidbody.body_ = nullptr;
  bodies_.erase(it);
  if (notify)
    for (const Exit& exit : exits) Tell(exit);
}

void PhysicsWorld::ShapeChanged(Collider2D& collider) {
  // A collider that is not in the world has no entry, and there is nothing to update.
  if (collider.entry_) Queue(*collider.entry_);
}

void PhysicsWorld::ObjectMoved(const GameObject& object) {
  for (Collider2D* collider : object.worldColliders_) Queue(*collider->entry_);
}

// Queuing is enough, because SyncCollider compares the layer and refilters the fixtures when it
// differs.
void PhysicsWorld::LayerChanged(const GameObject& object) { ObjectMoved(object); }

void PhysicsWorld::HierarchyChanged() {
  // The colliders below it heard of the move from their transforms; what they keep of their body
  // goes stale here.
  ++bodyEpoch_;
}

void PhysicsWorld::Queue(ColliderEntry& entry) {
  // The flag keeps an entry in the queue at most once, however often its object moves between
  // steps.
  if (entry.queued) return;
  entry.queued = true;
  queued_.push_back(&entry);
}

void PhysicsWorld::QueueSubtree(const GameObject& object) {
  ObjectMoved(object);
  for (const auto& child : object.children()) QueueSubtree(*child);
}

// Null means no rigidbody, or one that has not joined this world; Attach then puts the collider on
// a shared static body.
PhysicsWorld::BodyEntry* PhysicsWorld::BodyOf(const Collider2D& collider) const {
  const Rigidbody2D* rigidbody = collider.attachedRigidbody();
  if (!rigidbody) return nullptr;
  for (const auto& entry : bodies_)
    if (entry->rigidbody == rigidbody) return entry.get();
  return nullptr;
}

// Colliders without a rigidbody share static bodies up to a limit. Box2D walks a body's fixture
// list to remove a fixture, so the limit bounds that walk. roomy_ remembers a body with space, and
// the full search runs only when it has none left.
PhysicsWorld::SharedStaticBody& PhysicsWorld::RoomyStaticBody() {
  if (roomy_ && roomy_->colliders < kCollidersPerStaticBody) return *roomy_;
  roomy_ = nullptr;
  for (const auto& shared : staticBodies_)
    if (shared->colliders < kCollidersPerStaticBody) {
      roomy_ = shared.get();
      break;
    }
  if (!roomy_) {
    b2BodyDef def;
    def.type = b2_staticBody;
    auto shared = std::make_unique<SharedStaticBody>();
    shared->body = world_->CreateBody(&def);
    roomy_ = shared.get();
    staticBodies_.push_back(std::move(shared));
  }
  return *roomy_;
}

// Expects a detached entry. Clearing built makes SyncCollider create the fixtures, whatever points
// were stored before.
void PhysicsWorld::Attach(ColliderEntry& entry, BodyEntry* body) {
  entry.body = body;
  if (!body) {
    entry.shared = &RoomyStaticBody();
    ++entry.shared->colliders;
  }
  entry.layer = LayerOf(entry.collider->gameObject());
  entry.attached = true;
  entry.built = false;
}

// Undoes Attach, forgets the pairs the collider was part of and returns the exits still to be
// told. The caller tells them once its own lists are in order.
std::vector<PhysicsWorld::Exit> PhysicsWorld::Detach(ColliderEntry& entry) {
  if (world_->IsLocked()) throw std::logic_error("A collider cannot leave the physics world during its step");
  DestroyFixtures(entry);
  // The collider that leaves last takes the shared body with it; roomy_ must not go on pointing
  // there.
  if (SharedStaticBody* shared = std::exchange(entry.shared, nullptr); shared && --shared->colliders == 0) {
    world_->DestroyBody(shared->body);
    if (roomy_ == shared) roomy_ = nullptr;
    std::erase_if(staticBodies_, [&](const auto& s) { return s.get() == shared; });
  }
  // The fixtures gave the body its centre and inertia, so these must be worked out again.
  if (entry.body) entry.body->massDirty = true;
  entry.body = nullptr;
  entry.attached = false;

  std::vector<Exit> exits;
  const ObjectId id = entry.handle.id();
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.a != id && it->first.b != id) {
      ++it;
      continue;
    }
    // A pair whose enter was not announced gets no exit either.
    if (it->second.told) exits.push_back({it->second.a, it->second.b, it->first.trigger});
    it = pairs_.erase(it);
  }
  return exits;
}

// --- fixtures ---

void PhysicsWorld::SetTrigger(ColliderEntry& entry, bool trigger) {
  // Returning here keeps an entry from being listed twice; triggers_ holds exactly the entries
  // whose builtTrigger is set.
  if (trigger == entry.builtTrigger) return;
  entry.builtTrigger = trigger;
  if (trigger) {
    triggers_.push_back(&entry);
  } else {
    std::erase(triggers_, &entry);
  }
}

void PhysicsWorld::DestroyFixtures(ColliderEntry& entry) {
  // Box2D wakes the bodies that touched a fixture it destroys, so nothing sleeps on in mid-air
  // when a static shape moves away.
  for (b2Fixture* fixture : entry.fixtures) fixture->GetBody()->DestroyFixture(fixture);
  entry.fixtures.clear();
  entry.built = false;
  // An entry without fixtures has nothing to search with, so it leaves the trigger list.
  SetTrigger(entry, false);
}

// Expects SyncCollider to have filled framePoints in the frame of the body, and the old fixtures
// to be gone.
void PhysicsWorld::BuildFixtures(ColliderEntry& entry) {
  b2Body& body = entry.body ? *entry.body->body : *entry.shared->body;
  const std::vector<Vector2>& points = entry.framePoints;
  const bool circle = entry.world.isCircle;
  b2FixtureDef def;
  // With a density of 1 a fixture weighs as much as its area; ApplyMass scales the total
  // afterwards.
  def.density = 1;
  def.friction = entry.collider->friction;
  def.restitution = entry.collider->bounciness;
  def.isSensor = entry.collider->isTrigger();
  // EntryOf reads this back to get from a fixture to its collider.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&entry);
  if (circle) {
    // A circle without a radius gets no fixture but still counts as built, so it is not tried
    // again until its shape changes.
    if (points[1].x > 0) {
      b2CircleShape shape;
      shape.m_p = ToB2(points[0]);
      shape.m_radius = points[1].x;
      def.shape = &shape;
      entry.fixtures.push_back(body.CreateFixture(&def));
    }
  } else {
    bool complete = true;
    // Box2D takes only convex polygons with a limited number of corners, so one outline can become
    // several fixtures.
    for (const auto& piece : ConvexPieces(points, b2_maxPolygonVertices, &complete)) {
      if (!UsablePiece(piece)) continue;
      b2Vec2 vertices[b2_maxPolygonVertices];
      for (std::size_t i = 0; i < piece.size(); ++i) vertices[i] = ToB2(piece[i]);
      b2PolygonShape shape;
      shape.Set(vertices, static_cast<int32>(piece.size()));
      def.shape = &shape;
      entry.fixtures.push_back(body.CreateFixture(&def));
    }
    if (!complete)
      log::Warning("The collider of `" + entry.collider->gameObject().Path() +
                   "` crosses itself; only part of its shape takes part in physics");
  }
  entry.built = true;
  SetTrigger(entry, entry.collider->isTrigger());
  entry.builtCircle = circle;
  entry.builtPoints = points;
}

void PhysicsWorld::ApplyMass(BodyEntry& entry) {
  b2Body& body = *entry.body;
  const Rigidbody2D& rigidbody = *entry.rigidbody;
  body.ResetMassData();
  // The authored value is kept, not the raised one below: Synchronize compares it with the
  // rigidbody's mass and would otherwise apply a mass of 0 again at each call.
  entry.appliedMass = rigidbody.mass;
  entry.massDirty = false;
  if (body.GetType() != b2_dynamicBody) return;
  // Box2D weighs fixtures by area; keep that spread but make the total the authored mass.
  b2MassData data;
  body.GetMassData(&data);
  // SetMassData turns a mass of 0 or less into 1, so such a mass is raised to a tiny one first.
  const float mass = std::max(rigidbody.mass, 1e-4f);
  if (data.mass > 0) {
    // Inertia grows in step with mass: fixtures weighing 4 on a body of mass 2 give half the
    // inertia, with the centre unchanged.
    data.I *= mass / data.mass;
  } else {
    data.center = {0, 0};
    data.I = 0;
  }
  data.mass = mass;
  body.SetMassData(&data);
}

// --- the step ---

void PhysicsWorld::Step(float dt) {
  // Written this way round so that NaN becomes 0 as well as negative times.
  if (!(dt > 0)) dt = 0;
  Synchronize();
  // A step of no time (a frame that took no fixed step) moves nothing: what it was given waits.
  if (dt > 0) Push();
  // With a time of 0 Box2D still updates its contacts, so colliders that were placed onto each
  // other are noticed.
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  WriteBack();
  FindTriggers();
  // Comes last, so handlers see the new transforms and may add or remove bodies, which is refused
  // during Box2D's step.
  Dispatch();
}

void PhysicsWorld::Push() {
  for (auto& entry : bodies_) {
    Rigidbody2D& rigidbody = *entry->rigidbody;
    // Taken before the type is checked, so a force given to a static or kinematic body is dropped
    // and does not wait for it to become dynamic.
    const Vector2 force = std::exchange(rigidbody.force_, {});
    const Vector2 impulse = std::exchange(rigidbody.impulse_, {});
    if (entry->body->GetType() != b2_dynamicBody) continue;
    if (force.x != 0 || force.y != 0) entry->body->ApplyForceToCenter(ToB2(force), true);
    if (impulse.x != 0 || impulse.y != 0) entry->body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
  }
}

void PhysicsWorld::Synchronize() {
  bool refilter = false;
  // The masks are compared once per call, so a game may change the matrix at will without telling
  // the world.
  for (int i = 0; i < Layers::kCount; ++i) {
    const std::uint32_t mask = layers_.CollisionMask(i);
    if (mask != matrix_[i]) refilter = true;
    matrix_[i] = mask;
  }
  // The two counts differ exactly when Remove has left holes.
  if (colliderCount_ != colliders_.size()) {
    // Close the holes left by colliders that went, keeping the order they joined in.
    std::erase(colliders_, nullptr);
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->index = i;
  }
  // Bodies go before colliders, because SyncCollider converts shapes into the frame of the body as
  // it stands now.
  for (auto& body : bodies_) PlaceBody(*body);
  // Box2D asks the filter only when contacts form or are flagged, so existing ones must be marked
  // for a new decision.
  if (refilter)
    for (auto& collider : colliders_)
      for (b2Fixture* fixture : collider->fixtures) fixture->Refilter();

  std::vector<Exit> exits;
  // The queue is taken in the order the colliders joined, as a full pass over them would go.
  std::swap(syncing_, queued_);
  std::sort(syncing_.begin(), syncing_.end(), [](const ColliderEntry* a, const ColliderEntry* b) { return a->index < b->index; });
  for (ColliderEntry* entry : syncing_) {
    entry->queued = false;
    SyncCollider(*entry, exits);
  }
  syncing_.clear();
  // Comes after the colliders, as the fixtures decide the centre and the inertia.
  for (auto& body : bodies_)
    if (body->massDirty || body->appliedMass != body->rigidbody->mass) ApplyMass(*body);
  // Told once the queue is empty and the masses are set, because a handler may change the world or
  // call OverlapPoint, which synchronizes again.
  for (const Exit& exit : exits) Tell(exit);
}

void PhysicsWorld::PlaceBody(BodyEntry& entry) {
  const Rigidbody2D& rigidbody = *entry.rigidbody;
  b2Body& body = *entry.body;
  if (static_cast<int>(rigidbody.bodyType) != entry.appliedType) {
    body.SetType(ToB2(rigidbody.bodyType));
    entry.appliedType = static_cast<int>(rigidbody.bodyType);
    entry.massDirty = true;
  }
  if (body.GetGravityScale() != rigidbody.gravityScale) {
    body.SetGravityScale(rigidbody.gravityScale);
    body.SetAwake(true);
  }
  if (body.GetLinearDamping() != rigidbody.drag) body.SetLinearDamping(rigidbody.drag);
  if (body.IsFixedRotation() != rigidbody.freezeRotation) body.SetFixedRotation(rigidbody.freezeRotation);
  if (const bool bullet = rigidbody.bodyType == RigidbodyType2D::Dynamic && rigidbody.continuous; body.IsBullet() != bullet)
    body.SetBullet(bullet);
  const Transform& transform = rigidbody.transform();
  // The counter spares the trigonometry of Pose2D::Of for bodies whose transform was not touched.
  if (transform.changeCount() == entry.placedChange) return;
  const Pose2D pose = Pose2D::Of(transform);
  entry.placedChange = transform.changeCount();
  // A move along Z alone changes the counter but not the pose, and must not wake the body.
  if (pose == entry.placed) return;
  if (!InReach(pose)) {
    if (!std::exchange(entry.outOfReach, true))
      log::Error("The body of `" + rigidbody.gameObject().Path() + "` is not placed: its pose " + kBeyondReach);
    return;
  }
  entry.outOfReach = false;
  body.SetTransform(ToB2(pose.position), pose.angle);
  WakeAround(body);
  entry.placed = pose;
  // Read back from the body, so WriteBack does not take the placement itself for movement by the
  // simulation.
  entry.sent = PoseOf(body);
}

void PhysicsWorld::SyncCollider(ColliderEntry& entry, std::vector<Exit>& exits) {
  const Collider2D& collider = *entry.collider;
  BodyEntry* body = BodyOf(collider);
  // The rigidbody it belongs to was added, removed or changed, so it leaves its old body before
  // joining the new one.
  if (entry.attached && body != entry.body)
    for (Exit& exit : Detach(entry)) exits.push_back(std::move(exit));
  if (!entry.attached) Attach(entry, body);

  // The shape in the frame of the body it joins; a static body's frame is the world's.
  collider.WorldShape(entry.world);
  const ColliderShape& shape = entry.world;
  if (!InReach(shape) || !InReach(Pose2D::Of(collider.transform()))) {
    if (!std::exchange(entry.outOfReach, true))
      log::Error("The collider of `" + collider.gameObject().Path() + "` is left out of physics: its shape or pose " +
                 kBeyondReach);
    // The fixtures about to go were part of the body's mass.
    if (!entry.fixtures.empty() && entry.body) entry.body->massDirty = true;
    DestroyFixtures(entry);
    entry.built = false;
    return;
  }
  entry.outOfReach = false;
  std::vector<Vector2>& points = entry.framePoints;
  if (entry.body) {
    const b2Transform& frame = entry.body->body->GetTransform();
    auto local = [&](Vector2 p) {
      // b2MulT applies the inverse of the frame: for an unrotated body at (10, 0), the world point
      // (12, 1) becomes (2, 1).
      const b2Vec2 v = b2MulT(frame, ToB2(p));
      return Vector2{v.x, v.y};
    };
    if (shape.isCircle) {
      points.assign({local(shape.center), {shape.radius, 0}});
    } else {
      points.resize(shape.points.size());
      for (std::size_t i = 0; i < points.size(); ++i) points[i] = local(shape.points[i]);
    }
  } else if (shape.isCircle) {
    points.assign({shape.center, {shape.radius, 0}});
  } else {
    points = shape.points;
  }
  // Compares with the points last built, not with those of the previous step, so slow drift adds
  // up and leads to a rebuild once it passes the tolerance. A collider that moves along with its
  // body keeps its local points and its fixtures; one on a static body is rebuilt when it moves.
  const bool same = entry.built && entry.builtTrigger == collider.isTrigger() && entry.builtCircle == shape.isCircle &&
                    std::equal(points.begin(), points.end(), entry.builtPoints.begin(), entry.builtPoints.end(), Near);
  if (!same) {
    DestroyFixtures(entry);
    BuildFixtures(entry);
    if (entry.body) entry.body->massDirty = true;
  }

  const int layer = LayerOf(collider.gameObject());
  // A new layer leaves the shape as it is, so the fixtures stay and only their contacts are
  // decided anew.
  if (layer != entry.layer) {
    entry.layer = layer;
    for (b2Fixture* fixture : entry.fixtures) fixture->Refilter();
  }
}

void PhysicsWorld::WriteBack() {
  for (auto& entry : bodies_) {
    const b2Body& body = *entry->body;
    // A sleeping body has not moved. One whose pose was refused must not overwrite the pose in its
    // transform.
    if (body.GetType() == b2_staticBody || !body.IsAwake() || entry->outOfReach) continue;
    const Pose2D pose = PoseOf(body);
    if (pose == entry->sent) continue;
    Transform& transform = entry->rigidbody->transform();
    const Vector3 position = transform.position();
    // Physics knows only X, Y and the turn about Z, so the object's depth and its other two angles
    // are kept.
    transform.SetPosition({pose.position.x, pose.position.y, position.z});
    const Vector3 euler = transform.eulerAngles();
    transform.SetRotation(Quaternion::Euler({euler.x, euler.y, pose.angle * 180 / std::numbers::pi_v<float>}));
    entry->sent = pose;
    // Read again from the transform, because the trip through Euler angles can round the pose;
    // otherwise the next PlaceBody would treat the difference as a teleport and wake the
    // neighbours.
    entry->placed = Pose2D::Of(transform);
    entry->placedChange = transform.changeCount();
  }
}

void PhysicsWorld::FindTriggers() {
  // Marks each trigger pair as parted and lets the search below set those that still overlap. The
  // rest stay in pairs_, where Dispatch finds their exits.
  for (auto& [key, pair] : pairs_)
    if (key.trigger) pair.overlapping = false;
  for (const ColliderEntry* entry : triggers_) {
    for (b2Fixture* fixture : entry->fixtures) {
      FixtureQuery query(found_);
      // The box of a fixture is larger than its shape, so this yields candidates and b2TestOverlap
      // decides.
      world_->QueryAABB(&query, fixture->GetAABB(0));
      for (b2Fixture* found : query.found) {
        const ColliderEntry& other = EntryOf(*found);
        // Two colliders of one rigidbody never meet; static colliders count as bodies of their own.
        if (&other == entry || (other.body && other.body == entry->body) || !Meet(*entry, other)) continue;
        // Pairs of two triggers come up from both sides; one exact test is enough.
        const auto known = pairs_.find(KeyOf(*entry->collider, *other.collider, true));
        if (known != pairs_.end() && known->second.overlapping) continue;
        if (!b2TestOverlap(fixture->GetShape(), 0, found->GetShape(), 0, fixture->GetBody()->GetTransform(),
                           found->GetBody()->GetTransform()))
          continue;
        PairFor(*entry, other, true).overlapping = true;
      }
    }
  }
}

void PhysicsWorld::ContactBegan(const b2Fixture& a, const b2Fixture& b) {
  if (muted_) return;
  // Counted per pair of fixtures: a collider built of three pieces that touches with two of them
  // counts 2, and one piece letting go does not end the contact.
  ++PairFor(EntryOf(a), EntryOf(b), false).touching;
}

void PhysicsWorld::ContactEnded(const b2Fixture& a, const b2Fixture& b) {
  if (muted_) return;
  // Looks the pair up without creating it, since Detach may already have forgotten it.
  const auto it = pairs_.find(KeyOf(*EntryOf(a).collider, *EntryOf(b).collider, false));
  if (it != pairs_.end() && it->second.touching > 0) --it->second.touching;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
  // Brings in moves made since the last step. This can tell the exits of colliders that changed
  // body, so handlers may run inside the query.
  Synchronize();
  const float reach = b2_linearSlop;
  b2AABB box;
  box.lowerBound = {point.x - reach, point.y - reach};
  box.upperBound = {point.x + reach, point.y + reach};
  FixtureQuery query(found_);
  world_->QueryAABB(&query, box);
  std::vector<Collider2D*> hits;
  for (const b2Fixture* fixture : query.found) {
    const ColliderEntry& entry = EntryOf(*fixture);
    // The query returns fixtures whose box is near the point; TestPoint checks the shape itself.
    if ((layerMask >> entry.layer & 1u) == 0 || !fixture->TestPoint(ToB2(point))) continue;
    // A collider of several pieces can be hit more than once but is listed once.
    if (std::find(hits.begin(), hits.end(), entry.collider) == hits.end()) hits.push_back(entry.collider);
  }
  return hits;
}

// --- notifications ---

void PhysicsWorld::Dispatch() {
  // Keys are gathered first and told afterwards, because handlers can change pairs_ during the
  // walk. Exits go out before enters.
  std::vector<PairKey> exits;
  std::vector<PairKey> enters;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    const bool now = it->second.now(it->first.trigger);
    if (now != it->second.told) {
      (now ? enters : exits).push_back(it->first);
    } else if (!now) {
      // The pair met and parted since the last dispatch, or did not really overlap: no enter was
      // told, so it is dropped in silence.
      it = pairs_.erase(it);
      continue;
    }
    ++it;
  }
  // A handler may take colliders out of the world, which tells and forgets their pairs at once;
  // each pair is therefore looked up again when its turn comes.
  auto tell = [&](const PairKey& key) {
    const auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    Pair& pair = it->second;
    const bool now = pair.now(key.trigger);
    if (now == pair.told) return;
    // Set before the handlers run, so a nested removal knows that this enter was announced and
    // owes an exit.
    pair.told = now;
    const Handle<Collider2D> a = pair.a;
    const Handle<Collider2D> b = pair.b;
    // The handles were copied above, as neither the iterator nor the pair can be relied on after
    // this or after a handler.
    if (!now) pairs_.erase(it);
    Notify(a, b, key.trigger, now);
    Notify(b, a, key.trigger, now);
  };
  for (const PairKey& key : exits) tell(key);
  for (const PairKey& key : enters) tell(key);
}

// For pairs already erased by Detach, so unlike Dispatch it has no state to check.
void PhysicsWorld::Tell(const Exit& exit) {
  Notify(exit.a, exit.b, exit.trigger, false);
  Notify(exit.b, exit.a, exit.trigger, false);
}

// Tells the components on the object of self about other. It works from a list of handles taken
// beforehand, so a component that a handler adds is not told, and one that it destroys is skipped.
void PhysicsWorld::Notify(const Handle<Collider2D>& self, const Handle<Collider2D>& other, bool trigger, bool enter) {
  const Collider2D* collider = self.Get();
  if (!collider || !other) return;
  const GameObject& object = collider->gameObject();
  if (object.destroying()) return;
  // Handlers may add or destroy components.
  std::vector<Handle<Component>> targets;
  targets.reserve(object.components().size());
  for (const auto& component : object.components()) targets.push_back(MakeHandle(*component));
  for (const auto& target : targets) {
    Component* component = target.Get();
    Collider2D* with = other.Get();
    // Checked again for each component, since the handler before it may have destroyed the other
    // collider.
    if (!with) return;
    if (component && component->isActiveAndEnabled()) Deliver(*component, *with, trigger, enter);
  }
}

// The collider handed over is the one on the other side, not the component's own.
void PhysicsWorld::Deliver(Component& component, Collider2D& other, bool trigger, bool enter) {
  if (trigger) {
    if (enter) {
      component.OnTriggerEnter2D(other);
    } else {
      component.OnTriggerExit2D(other);
    }
  } else if (enter) {
    component.OnCollisionEnter2D(other);
  } else {
    component.OnCollisionExit2D(other);
  }
}

}  // namespace orvo::engine
