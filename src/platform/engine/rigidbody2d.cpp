#include "platform/engine/rigidbody2d.h"

#include <box2d/box2d.h>

#include "platform/engine/engine.h"
#include "platform/engine/physics_world.h"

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
  if (velocity.x != 0 || velocity.y != 0) body_->SetAwake(true);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  else
    body_->ApplyForceToCenter({force.x, force.y}, true);
}

}  // namespace orvo::engine
