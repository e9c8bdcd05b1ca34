#pragma once
// What a scene unload hands back to wait on: either the engine's own unload operation or a
// content bundle's unload handle. A routine can co_await it like any waitable.
#include <concepts>
#include <functional>
#include <memory>

#include "platform/engine/routine.h"
#include "platform/engine/scene_manager.h"

namespace orvo {

class WaitForCompletion {
 public:
  enum class Source { None, Bundle, Engine };

  // Waits on the engine's unload; a null operation leaves it holding nothing.
  explicit WaitForCompletion(std::shared_ptr<const engine::AsyncOperation> operation);
  // Waits on a content bundle's unload handle (anything with `bool isDone() const`); a null handle
  // leaves it holding nothing.
  template <engine::Waitable Handle>
  static WaitForCompletion ForBundleUnload(std::shared_ptr<Handle> handle) {
    WaitForCompletion wait(nullptr);
    if (handle) {
      wait.bundleDone_ = [handle] { return static_cast<bool>(handle->isDone()); };
      wait.source_ = Source::Bundle;
    }
    return wait;
  }

  Source source() const { return source_; }
  // True while the held operation is not done. Throws OrvoEngineException when it holds neither.
  bool keepWaiting() const;
  bool isDone() const { return !keepWaiting(); }

 private:
  Source source_ = Source::None;
  std::shared_ptr<const engine::AsyncOperation> engineOperation_;
  std::function<bool()> bundleDone_;
};

}  // namespace orvo
