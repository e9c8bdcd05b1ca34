#pragma once
// A 2D physics body. The colliders on its object and on children without a body of their own move
// with it. A dynamic body is moved by the physics world and writes its pose back to its object's
// transform after each step; kinematic and static bodies follow the transform (a kinematic body
// given a velocity moves by it and writes back too). Moving a body's transform in game code
// teleports it, keeping its velocity.
//
// The fields are plain: the world picks up a change at its next step or query.
//
// Forces wait for the physics world's next fixed step, which may come frames later (or several in
// one frame): AddForce with Force pushes over that one step (its velocity changes by
// force × step ÷ mass), with Impulse by impulse ÷ mass at once when the step begins. Pushes on a
// body that is not dynamic are dropped, as a kinematic body answers only to its velocity.
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class b2Body;

namespace orvo::engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D final : public Component {
 public:
  explicit Rigidbody2D(GameObject& owner) : Component(owner) {}
  ~Rigidbody2D() override;
  std::string_view TypeName() const override { return "Rigidbody2D"; }

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;  // of a dynamic body, spread over its colliders by area
  float gravityScale = 1;
  // The share of its speed lost each second, whether it never turns, and whether it is kept from
  // tunnelling through thin shapes at speed.
  float drag = 0;
  bool freezeRotation = false;
  bool continuous = false;

  // Zero while the body is out of the world.
  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  // Degrees per second, counter-clockwise; zero while the body is out of the world.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // A push through the centre of mass in world axes, or in the body's own (turned with its
  // object); ignored while the body is out of the world.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  // What waits for the next step, in world axes.
  Vector2 pendingForce() const { return force_; }
  Vector2 pendingImpulse() const { return impulse_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  friend class PhysicsWorld;
  b2Body* body_ = nullptr;  // set by the world while the body is in it
  Vector2 force_;
  Vector2 impulse_;
};

}  // namespace orvo::engine
