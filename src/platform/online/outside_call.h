#pragma once
// What the stand-ins of the outside services keep instead of sending anything: every call the game
// made, in order, for tests and the runner to read.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/online/parameters.h"

namespace orvo::online {

struct OutsideCall {
  std::string operation;
  // The call's own arguments; a credential is recorded as it prints (Secret::Printed).
  Parameters arguments;
  // The parameters of an event, for calls that carry some.
  Parameters parameters;

  friend bool operator==(const OutsideCall&, const OutsideCall&) = default;
};

// One line: "Operation(name: `value`, …) {`key`: `value`, …}", the braces only with parameters.
std::string DescribeCall(const OutsideCall& call);

// What a stand-in raises when told to fail.
class OutsideServiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The recording every stand-in shares. Reads (is it signed in, who is the user) are not calls
// worth recording; everything that asks the service to do something is.
class CallRecorder {
 public:
  const std::vector<OutsideCall>& calls() const { return calls_; }
  // The operations of calls(), in order.
  std::vector<std::string> operations() const;
  // DescribeCall of each call, in order.
  std::vector<std::string> Described() const;
  void ClearCalls() { calls_.clear(); }

  // From now on each call is recorded and then throws OutsideServiceError with this message, the
  // way an SDK reports a failure; an empty message lets calls succeed again.
  void FailCallsWith(std::string message) { failure_ = std::move(message); }

 protected:
  CallRecorder() = default;
  ~CallRecorder() = default;
  // Throws when told to fail (see FailCallsWith).
  void Record(std::string operation, Parameters arguments = {}, Parameters parameters = {});

 private:
  std::vector<OutsideCall> calls_;
  std::string failure_;
};

}  // namespace orvo::online
