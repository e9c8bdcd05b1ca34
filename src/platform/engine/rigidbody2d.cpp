/*
 * Passes velocities straight to the Box2D body, but only gathers forces for the physics world to
 * take up. Enabling and disabling the component adds it to that world and removes it; without a
 * body, getters return zero and setters do nothing.
 */
#include "platform/engine/rigidbody2d.h"

#include <numbers>

#include <box2d/box2d.h>

#include "platform/engine/engine.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/transform.h"

namespace orvo::engine {

Rigidbody2D::~Rigidbody2D() {
  // Only when the object went without its life-cycle calls (OnDisable takes it out otherwise).
  if (body_) engine().physics().Remove(*this, false);
}

void Rigidbody2D::OnEnable() { engine().physics().Add(*this); }

void Rigidbody2D::OnDisable() { engine().physics().Remove(*this, true); }

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return {};
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (!body_) return;
  body_->SetLinearVelocity({velocity.x, velocity.y});
  // A sleeping body is not simulated, so motion must wake it; a zero velocity leaves it asleep.
  if (velocity.x != 0 || velocity.y != 0) body_->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
  // Box2D works in radians.
  return body_ ? body_->GetAngularVelocity() * 180 / std::numbers::pi_v<float> : 0;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!body_) return;
  body_->SetAngularVelocity(degreesPerSecond * std::numbers::pi_v<float> / 180);
  if (degreesPerSecond != 0) body_->SetAwake(true);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!body_) return;
  Vector2& pending = mode == ForceMode2D::Impulse ? impulse_ : force_;
  // Pushes add up: (1, 0) and (0, 2) wait as (1, 2).
  pending = pending + force;
}

void Rigidbody2D::AddRelativeForce(Vector2 force, ForceMode2D mode) {
  // Turned at the time of the call; later rotation does not change it.
  AddForce(transform().rotation().Rotate(Vector3{force.x, force.y, 0}).xy(), mode);
}

}  // namespace orvo::engine
