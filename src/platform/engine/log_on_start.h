#pragma once
// Writes one authored line to the log when its object starts: the simplest way for content to
// show that a scene is running.
#include <string>

#include "platform/engine/component.h"

namespace orvo::engine {

class LogOnStart final : public Component {
 public:
  enum class Level { Information, Warning, Error };
  explicit LogOnStart(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "LogOnStart"; }

  std::string message;
  Level level = Level::Information;

 protected:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo::engine
