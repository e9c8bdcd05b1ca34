#pragma once
// The mediation set-up that tests of views and mediators share: a root view on the engine's
// keep-alive scene owning a context whose binding step runs the test's bindings. The context
// starts at once and ends when the root is destroyed, as a game's root does.
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/mediation/context.h"
#include "platform/mediation/view.h"

namespace orvo::test {

class BindingContext final : public mediation::Context {
 public:
  using Bindings = std::function<void(mediation::Context&)>;
  BindingContext(engine::Component& view, Bindings bindings) : Context(view), bindings_(std::move(bindings)) {}

 protected:
  void MapBindings() override {
    if (bindings_) bindings_(*this);
  }

 private:
  Bindings bindings_;
};

class ContextRoot : public mediation::View {
 public:
  using View::View;
  std::unique_ptr<BindingContext> context;

 protected:
  void OnDestroy() override { context.reset(); }
  bool WantsUpdate() const override { return false; }
};

// Views already awake in a loaded scene get their mediators now, later ones as they awake.
inline ContextRoot& StartContext(engine::Engine& engine, BindingContext::Bindings bindings) {
  ContextRoot& root = engine.scenes().keepAliveScene().CreateObject("Root").AddComponent<ContextRoot>();
  root.context = std::make_unique<BindingContext>(root, std::move(bindings));
  root.context->Start();
  return root;
}

}  // namespace orvo::test
