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
constexpr float kMaxStep = 1.0f / 60;
constexpr int kMaxSubSteps = 8;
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
    area += a.x * b.y - b.x * a.y;
    for (std::size_t j = i + 1; j < piece.size(); ++j) {
      const Vector2 d = piece[j] - a;
      if (d.x * d.x + d.y * d.y <= b2_linearSlop * b2_linearSlop) return false;
    }
  }
  return area / 2 > b2_linearSlop * b2_linearSlop;
}

class FixtureQuery final : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
  std::vector<b2Fixture*> found;
};
}  // namespace

Pose2D Pose2D::Of(const Transform& transform) {
  const Vector3 x = transform.rotation().Rotate({1, 0, 0});
  return {transform.position().xy(), std::atan2(x.y, x.x)};
}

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

PhysicsWorld::PhysicsWorld(const Layers& layers)
    : layers_(layers),
      listener_(std::make_unique<ContactListener>(*this)),
      filter_(std::make_unique<ContactFilter>(*this)),
      world_(std::make_unique<b2World>(ToB2(gravity_))) {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  for (int i = 0; i < Layers::kCount; ++i) matrix_[i] = layers_.CollisionMask(i);
}

PhysicsWorld::~PhysicsWorld() {
  muted_ = true;
  for (auto& entry : bodies_) entry->rigidbody->body_ = nullptr;
  world_.reset();
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
  gravity_ = gravity;
  world_->SetGravity(ToB2(gravity));
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

std::size_t PhysicsWorld::bodyCount() const { return static_cast<std::size_t>(world_->GetBodyCount()); }

PhysicsWorld::ColliderEntry& PhysicsWorld::EntryOf(const b2Fixture& fixture) {
  return *reinterpret_cast<ColliderEntry*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

bool PhysicsWorld::Meet(const ColliderEntry& a, const ColliderEntry& b) const {
  return (matrix_[a.layer] >> b.layer & 1u) != 0;
}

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
  colliders_.push_back(std::move(entry));
}

void PhysicsWorld::Remove(Collider2D& collider, bool notify) {
  const auto it = std::find_if(colliders_.begin(), colliders_.end(),
                               [&](const auto& entry) { return entry->collider == &collider; });
  if (it == colliders_.end()) return;
  const bool wasMuted = std::exchange(muted_, muted_ || !notify);
  const std::vector<Exit> exits = Detach(**it);
  muted_ = wasMuted;
  colliders_.erase(it);
  if (notify)
    for (const Exit& exit : exits) Tell(exit);
}

void PhysicsWorld::Add(Rigidbody2D& rigidbody) {
  if (world_->IsLocked()) throw std::logic_error("A body cannot join the physics world during its step");
  auto entry = std::make_unique<BodyEntry>();
  entry->rigidbody = &rigidbody;
  // A pose out of reach starts at the origin; the first step reports it.
  const Pose2D pose = Reachable(Pose2D::Of(rigidbody.transform()));
  b2BodyDef def;
  def.type = ToB2(rigidbody.bodyType);
  def.position = ToB2(pose.position);
  def.angle = pose.angle;
  def.gravityScale = rigidbody.gravityScale;
  entry->body = world_->CreateBody(&def);
  entry->placed = pose;
  entry->sent = PoseOf(*entry->body);
  entry->appliedType = static_cast<int>(rigidbody.bodyType);
  rigidbody.body_ = entry->body;
  bodies_.push_back(std::move(entry));
}

void PhysicsWorld::Remove(Rigidbody2D& rigidbody, bool notify) {
  const auto it = std::find_if(bodies_.begin(), bodies_.end(),
                               [&](const auto& entry) { return entry->rigidbody == &rigidbody; });
  if (it == bodies_.end()) return;
  // Its colliders leave with it and find their new body at the next step.
  const bool wasMuted = std::exchange(muted_, muted_ || !notify);
  std::vector<Exit> exits;
  for (auto& collider : colliders_)
    if (collider->attached && collider->body == it->get())
      for (Exit& exit : Detach(*collider)) exits.push_back(std::move(exit));
  world_->DestroyBody((*it)->body);
  muted_ = wasMuted;
  rigidbody.body_ = nullptr;
  bodies_.erase(it);
  if (notify)
    for (const Exit& exit : exits) Tell(exit);
}

PhysicsWorld::BodyEntry* PhysicsWorld::BodyOf(const Collider2D& collider) const {
  const Rigidbody2D* rigidbody = collider.attachedRigidbody();
  if (!rigidbody) return nullptr;
  for (const auto& entry : bodies_)
    if (entry->rigidbody == rigidbody) return entry.get();
  return nullptr;
}

void PhysicsWorld::Attach(ColliderEntry& entry, BodyEntry* body) {
  entry.body = body;
  if (!body) {
    const Pose2D pose = Reachable(Pose2D::Of(entry.collider->transform()));
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
    entry.ownBody = world_->CreateBody(&def);
    entry.ownPlaced = pose;
  }
  entry.layer = LayerOf(entry.collider->gameObject());
  entry.attached = true;
  entry.built = false;
}

std::vector<PhysicsWorld::Exit> PhysicsWorld::Detach(ColliderEntry& entry) {
  if (world_->IsLocked()) throw std::logic_error("A collider cannot leave the physics world during its step");
  DestroyFixtures(entry);
  if (entry.ownBody) world_->DestroyBody(entry.ownBody);
  entry.ownBody = nullptr;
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
    if (it->second.told) exits.push_back({it->second.a, it->second.b, it->first.trigger});
    it = pairs_.erase(it);
  }
  return exits;
}

// --- fixtures ---

void PhysicsWorld::DestroyFixtures(ColliderEntry& entry) {
  for (b2Fixture* fixture : entry.fixtures) fixture->GetBody()->DestroyFixture(fixture);
  entry.fixtures.clear();
  entry.built = false;
}

void PhysicsWorld::BuildFixtures(ColliderEntry& entry, bool circle, std::vector<Vector2> points) {
  b2Body& body = entry.body ? *entry.body->body : *entry.ownBody;
  b2FixtureDef def;
  def.density = 1;
  def.friction = 0.4f;
  def.isSensor = entry.collider->isTrigger;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&entry);
  if (circle) {
    if (points[1].x > 0) {
      b2CircleShape shape;
      shape.m_p = ToB2(points[0]);
      shape.m_radius = points[1].x;
      def.shape = &shape;
      entry.fixtures.push_back(body.CreateFixture(&def));
    }
  } else {
    bool complete = true;
    for (const auto& piece : ConvexPieces(points, b2_maxPolygonVertices, &complete)) {
      if (!UsablePiece(piece)) continue;
      std::vector<b2Vec2> vertices;
      for (const Vector2& v : piece) vertices.push_back(ToB2(v));
      b2PolygonShape shape;
      shape.Set(vertices.data(), static_cast<int32>(vertices.size()));
      def.shape = &shape;
      entry.fixtures.push_back(body.CreateFixture(&def));
    }
    if (!complete)
      log::Warning("The collider of `" + entry.collider->gameObject().Path() +
                   "` crosses itself; only part of its shape takes part in physics");
  }
  entry.built = true;
  entry.builtTrigger = entry.collider->isTrigger;
  entry.builtCircle = circle;
  entry.builtPoints = std::move(points);
}

void PhysicsWorld::ApplyMass(BodyEntry& entry) {
  b2Body& body = *entry.body;
  const Rigidbody2D& rigidbody = *entry.rigidbody;
  body.ResetMassData();
  entry.appliedMass = rigidbody.mass;
  entry.massDirty = false;
  if (body.GetType() != b2_dynamicBody) return;
  // Box2D weighs fixtures by area; keep that spread but make the total the authored mass.
  b2MassData data;
  body.GetMassData(&data);
  const float mass = std::max(rigidbody.mass, 1e-4f);
  if (data.mass > 0) {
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
  if (!(dt > 0)) dt = 0;
  Synchronize();
  const int steps = dt > 0 ? std::clamp(static_cast<int>(std::ceil(dt / kMaxStep - 1e-3f)), 1, kMaxSubSteps) : 1;
  for (int i = 0; i < steps; ++i)
    world_->Step(dt / static_cast<float>(steps), kVelocityIterations, kPositionIterations);
  WriteBack();
  FindTriggers();
  Dispatch();
}

void PhysicsWorld::Synchronize() {
  bool refilter = false;
  for (int i = 0; i < Layers::kCount; ++i) {
    const std::uint32_t mask = layers_.CollisionMask(i);
    if (mask != matrix_[i]) refilter = true;
    matrix_[i] = mask;
  }
  for (auto& body : bodies_) PlaceBody(*body);
  std::vector<Exit> exits;
  for (auto& collider : colliders_) SyncCollider(*collider, refilter, exits);
  for (auto& body : bodies_)
    if (body->massDirty || body->appliedMass != body->rigidbody->mass) ApplyMass(*body);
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
  const Pose2D pose = Pose2D::Of(rigidbody.transform());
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
  entry.sent = PoseOf(body);
}

void PhysicsWorld::SyncCollider(ColliderEntry& entry, bool refilter, std::vector<Exit>& exits) {
  const Collider2D& collider = *entry.collider;
  BodyEntry* body = BodyOf(collider);
  if (entry.attached && body != entry.body)
    for (Exit& exit : Detach(entry)) exits.push_back(std::move(exit));
  if (!entry.attached) Attach(entry, body);

  const ColliderShape shape = collider.WorldShape();
  const Pose2D ownPose = entry.ownBody ? Pose2D::Of(collider.transform()) : Pose2D{};
  if (!InReach(shape) || !InReach(ownPose)) {
    if (!std::exchange(entry.outOfReach, true))
      log::Error("The collider of `" + collider.gameObject().Path() + "` is left out of physics: its shape or pose " +
                 kBeyondReach);
    if (!entry.fixtures.empty() && entry.body) entry.body->massDirty = true;
    DestroyFixtures(entry);
    return;
  }
  entry.outOfReach = false;

  if (entry.ownBody) {
    const Pose2D& pose = ownPose;
    if (pose != entry.ownPlaced) {
      entry.ownBody->SetTransform(ToB2(pose.position), pose.angle);
      WakeAround(*entry.ownBody);
      entry.ownPlaced = pose;
    }
  }

  // The shape in the frame of the body it joins.
  const b2Transform& frame = (entry.body ? entry.body->body : entry.ownBody)->GetTransform();
  auto local = [&](Vector2 p) {
    const b2Vec2 v = b2MulT(frame, ToB2(p));
    return Vector2{v.x, v.y};
  };
  std::vector<Vector2> points;
  if (shape.isCircle) {
    points = {local(shape.center), {shape.radius, 0}};
  } else {
    points.reserve(shape.points.size());
    for (const Vector2& p : shape.points) points.push_back(local(p));
  }
  const bool same = entry.built && entry.builtTrigger == collider.isTrigger && entry.builtCircle == shape.isCircle &&
                    std::equal(points.begin(), points.end(), entry.builtPoints.begin(), entry.builtPoints.end(), Near);
  if (!same) {
    DestroyFixtures(entry);
    BuildFixtures(entry, shape.isCircle, std::move(points));
    if (entry.body) entry.body->massDirty = true;
  }

  const int layer = LayerOf(collider.gameObject());
  if (layer != entry.layer || refilter) {
    entry.layer = layer;
    for (b2Fixture* fixture : entry.fixtures) fixture->Refilter();
  }
}

void PhysicsWorld::WriteBack() {
  for (auto& entry : bodies_) {
    const b2Body& body = *entry->body;
    if (body.GetType() == b2_staticBody || !body.IsAwake() || entry->outOfReach) continue;
    const Pose2D pose = PoseOf(body);
    if (pose == entry->sent) continue;
    Transform& transform = entry->rigidbody->transform();
    const Vector3 position = transform.position();
    transform.SetPosition({pose.position.x, pose.position.y, position.z});
    const Vector3 euler = transform.eulerAngles();
    transform.SetRotation(Quaternion::Euler({euler.x, euler.y, pose.angle * 180 / std::numbers::pi_v<float>}));
    entry->sent = pose;
    entry->placed = Pose2D::Of(transform);
  }
}

void PhysicsWorld::FindTriggers() {
  for (auto& [key, pair] : pairs_)
    if (key.trigger) pair.overlapping = false;
  for (const auto& entry : colliders_) {
    if (!entry->builtTrigger) continue;
    for (b2Fixture* fixture : entry->fixtures) {
      FixtureQuery query;
      world_->QueryAABB(&query, fixture->GetAABB(0));
      for (b2Fixture* found : query.found) {
        const ColliderEntry& other = EntryOf(*found);
        if (&other == entry.get() || found->GetBody() == fixture->GetBody() || !Meet(*entry, other)) continue;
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
  ++PairFor(EntryOf(a), EntryOf(b), false).touching;
}

void PhysicsWorld::ContactEnded(const b2Fixture& a, const b2Fixture& b) {
  if (muted_) return;
  const auto it = pairs_.find(KeyOf(*EntryOf(a).collider, *EntryOf(b).collider, false));
  if (it != pairs_.end() && it->second.touching > 0) --it->second.touching;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
  Synchronize();
  const float reach = b2_linearSlop;
  b2AABB box;
  box.lowerBound = {point.x - reach, point.y - reach};
  box.upperBound = {point.x + reach, point.y + reach};
  FixtureQuery query;
  world_->QueryAABB(&query, box);
  std::vector<Collider2D*> hits;
  for (const b2Fixture* fixture : query.found) {
    const ColliderEntry& entry = EntryOf(*fixture);
    if ((layerMask >> entry.layer & 1u) == 0 || !fixture->TestPoint(ToB2(point))) continue;
    if (std::find(hits.begin(), hits.end(), entry.collider) == hits.end()) hits.push_back(entry.collider);
  }
  return hits;
}

// --- notifications ---

void PhysicsWorld::Dispatch() {
  std::vector<PairKey> exits;
  std::vector<PairKey> enters;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    const bool now = it->second.now(it->first.trigger);
    if (now != it->second.told) {
      (now ? enters : exits).push_back(it->first);
    } else if (!now) {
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
    pair.told = now;
    const Handle<Collider2D> a = pair.a;
    const Handle<Collider2D> b = pair.b;
    if (!now) pairs_.erase(it);
    Notify(a, b, key.trigger, now);
    Notify(b, a, key.trigger, now);
  };
  for (const PairKey& key : exits) tell(key);
  for (const PairKey& key : enters) tell(key);
}

void PhysicsWorld::Tell(const Exit& exit) {
  Notify(exit.a, exit.b, exit.trigger, false);
  Notify(exit.b, exit.a, exit.trigger, false);
}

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
    if (!with) return;
    if (component && component->isActiveAndEnabled()) Deliver(*component, *with, trigger, enter);
  }
}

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
