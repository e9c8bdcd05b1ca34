#pragma once
// A named count of reasons for which something is blocked. Receivers of paired disable/enable
// events keep one, so that two disables need two enables before the receiver works again.
#include <cstdint>
#include <string>
#include <utility>

namespace orvo {

class Blockable {
 public:
  explicit Blockable(std::string name) : name_(std::move(name)) {}

  void Block() { ++blocked_; }
  // An unblock with nothing blocked is a pairing mistake of the caller: it is logged as a warning
  // and the count stays at 0, so a later block still counts.
  void Unblock();
  void Reset() { blocked_ = 0; }

  bool IsUnblocked() const { return blocked_ == 0; }
  const std::string& name() const { return name_; }
  std::int32_t blocked() const { return blocked_; }

 private:
  std::string name_;
  std::int32_t blocked_ = 0;
};

}  // namespace orvo
