/*
 * Records how a command ends and tells the binder when it has been waiting. While Execute runs,
 * Release and Fail only set flags, which the binder reads afterwards. Once a command waits, they
 * call the binder directly to move the run on.
 */
#include "platform/mediation/command.h"

#include "platform/mediation/command_binder.h"

namespace orvo::mediation {

Command::~Command() = default;

void Command::Release() {
  if (!retained_ || failed_) return;
  retained_ = false;
  // During Execute the binder goes on by itself once Execute returns.
  if (executing_ || !binder_) return;
  binder_->Released(*this);
}

void Command::Fail(std::exception_ptr error) {
  if (failed_) return;
  // Worked out before retained_ is cleared below, or the binder would not be told.
  const bool waiting = retained_ && !executing_;
  failed_ = true;
  retained_ = false;
  // Keeps error_ non-null, which is how the binder tells this kind of failure from a plain
  // message.
  error_ = error ? std::move(error) : std::make_exception_ptr(std::runtime_error("unknown error"));
  if (waiting && binder_) binder_->Failed(*this);
}

void Command::Fail(std::string message) {
  if (failed_) return;
  const bool waiting = retained_ && !executing_;
  failed_ = true;
  retained_ = false;
  message_ = std::move(message);
  if (waiting && binder_) binder_->Failed(*this);
}

std::string Command::PayloadMismatch(const std::string& expected) const {
  const std::string got = payload_ ? "`" + TypeName(payload_->type()) + "`" : "no payload";
  return "Command `" + (name_ ? *name_ : std::string("?")) + "` for `" + (key_ ? *key_ : std::string("?")) +
         "` expects a payload of type `" + expected + "`, but got " + got;
}

}  // namespace orvo::mediation
