/*
 * Reports whether the held unload is still running, asking the one `source_` names.
 */
#include "services/wait_for_completion.h"

#include <utility>

#include "framework/exceptions.h"

namespace orvo {

// `source_` is declared before `engineOperation_`, so it is set while `operation` still holds its
// pointer, before the move.
WaitForCompletion::WaitForCompletion(std::shared_ptr<const engine::AsyncOperation> operation)
    : source_(operation ? Source::Engine : Source::None), engineOperation_(std::move(operation)) {}

bool WaitForCompletion::keepWaiting() const {
  switch (source_) {
    case Source::Engine:
      return !engineOperation_->isDone();
    case Source::Bundle:
      return !bundleDone_();
    case Source::None:
      break;
  }
  throw OrvoEngineException("Developer error. Unstable WaitForCompletion object state.");
}

}  // namespace orvo
