#include "framework/framework_root.h"

#include <string>

#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"

namespace orvo {

namespace {
constexpr int kTargetFrameRate = 500;
}

FrameworkRoot::FrameworkRoot(engine::GameObject& owner) : View(owner) {}

// Normally OnDestroy has already let everything go; this covers a root released without it.
FrameworkRoot::~FrameworkRoot() { Shutdown(); }

std::unique_ptr<FrameworkContext> FrameworkRoot::GetFrameworkContext(FrameworkRoot&) {
  throw NotImplementedException("Please override this method inside your game code.");
}

void FrameworkRoot::Awake() {
  log::Info(log::Source::Setup, "Framework root `" + gameObject().name() + "` created");
  // Tweens that choose no update mode move with physics, on the fixed step.
  engine().tweens().SetDefaultUpdateMode(tween::UpdateMode::Fixed);
  engine::Application& application = engine().application();
  application.SetTargetFrameRate(kTargetFrameRate);
  application.SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  // A failure nobody handled is written down and the game goes on.
  rejectionLog_ = Promises::AddUnhandledRejectionHandler([](std::exception_ptr error) { log::Exception(error); });
  context_ = GetFrameworkContext(*this);
  if (!context_) throw std::logic_error("The framework root `" + gameObject().name() + "` got no context to build");
  context_->Start();
}

void FrameworkRoot::OnDestroy() { Shutdown(); }

void FrameworkRoot::Shutdown() {
  context_.reset();
  if (rejectionLog_) Promises::RemoveUnhandledRejectionHandler(*rejectionLog_);
  rejectionLog_.reset();
}

}  // namespace orvo
