#pragma once
// The errors of the mediation layer. Each names the type or key it is about, so a log line alone
// tells which binding is wrong.
#include <stdexcept>

namespace orvo::mediation {

// A service is missing, or constructing one needed itself.
class InjectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A payload did not match what its listener or command expects.
class DispatchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A view-to-mediator binding is malformed, or a mediator failed to register.
class BindingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orvo::mediation
