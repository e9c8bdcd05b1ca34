/*
 * Resolves the view handle on each call, naming the mediator's most derived class when the view is
 * gone.
 */
#include "platform/mediation/mediator.h"

#include <stdexcept>

#include "platform/mediation/type_name.h"

namespace orvo::mediation {

Mediator::~Mediator() = default;

View& Mediator::baseView() const {
  View* view = view_.Get();
  if (!view) throw std::logic_error("The view of mediator `" + Demangle(typeid(*this).name()) + "` is gone");
  return *view;
}

}  // namespace orvo::mediation
