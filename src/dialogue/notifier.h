#pragma once
// Forwards the 2D contacts of its object to whoever listens: a collision that begins, with the
// other collider, and another collider that enters one of its trigger areas. The mini-game screens
// add one to their pieces.
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace orvo {

class Notifier final : public engine::Component {
 public:
  explicit Notifier(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "Notifier"; }

  engine::Event<engine::Collider2D&> collisionEntered;
  engine::Event<engine::Collider2D&> triggerEntered;

 protected:
  bool WantsUpdate() const override { return false; }
  void OnCollisionEnter2D(engine::Collider2D& other) override { collisionEntered(other); }
  void OnTriggerEnter2D(engine::Collider2D& other) override { triggerEntered(other); }
};

}  // namespace orvo
