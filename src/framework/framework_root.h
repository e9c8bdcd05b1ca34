#pragma once
// The first object of the game: the root view that fixes the process-wide settings of a run and
// builds and owns the composition root. A game derives its own root to choose its context
// (game/part1_framework_root.h).
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "framework/framework_context.h"
#include "platform/mediation/view.h"
#include "platform/promise/promise.h"

namespace orvo {

// An operation a derived class was meant to provide.
class NotImplementedException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class FrameworkRoot : public mediation::View {
 public:
  explicit FrameworkRoot(engine::GameObject& owner);
  ~FrameworkRoot() override;
  std::string_view TypeName() const override { return "FrameworkRoot"; }

  // The context this root built; null before it awoke and after it was destroyed.
  FrameworkContext* context() const { return context_.get(); }

  // The context to build on `root`. This one throws NotImplementedException.
  virtual std::unique_ptr<FrameworkContext> GetFrameworkContext(FrameworkRoot& root);

 protected:
  // The tweens' default update mode, frame rate, screen sleep, the unhandled-rejection log, then the
  // context, built and started.
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  // The context, then the rejection log; safe to call twice.
  void Shutdown();

  std::unique_ptr<FrameworkContext> context_;
  std::optional<Promises::HandlerId> rejectionLog_;
};

}  // namespace orvo
