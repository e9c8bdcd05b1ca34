#pragma once
// PLACEHOLDER: replaced by the waiting-routine implementation.
#include <cstddef>

#include "platform/engine/time.h"

namespace orvo::engine {

class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  void Step() {}
  std::size_t activeCount() const { return 0; }

 private:
  const Time& time_;
};

}  // namespace orvo::engine
