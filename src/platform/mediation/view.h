#pragma once
// The base of every view: a component the context gives mediators, looked up by the view's
// exact class.
#include <string_view>

#include "platform/engine/component.h"

namespace orvo::mediation {

class View : public engine::Component {
 public:
  explicit View(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "View"; }
};

}  // namespace orvo::mediation
