/*
 * Settles an operation as succeeded or failed, then runs its waiting callbacks in the order they
 * were added.
 */
#include "platform/bundles/bundle_operation.h"

namespace orvo::bundles {

void BundleOperation::OnCompleted(std::function<void(const BundleOperation&)> callback) {
  if (isDone()) {
    callback(*this);
  } else {
    callbacks_.push_back(std::move(callback));
  }
}

void BundleOperation::Succeed() {
  status_ = Status::Succeeded;
  progress_ = 1;
  Finish();
}

void BundleOperation::Fail(std::string error) {
  status_ = Status::Failed;
  error_ = std::move(error);
  Finish();
}

void BundleOperation::Finish() {
  // The status is already set, so a callback added from here on runs at once and never joins this
  // list.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& callback : callbacks) callback(*this);
}

}  // namespace orvo::bundles
